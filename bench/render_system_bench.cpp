// One frame of 60 sprites on a 750 x 1350 offscreen target: drawn by the render system from
// a scene of SpriteRenderers and a camera, against the same quads drawn by bare
// SDL_RenderCopyExF calls on the same renderer. Both end their frame by reading one pixel
// back, so the GPU's work is inside the measured time. The render system's frame is measured
// twice: with every piece and the camera moved in the last tick and drawn halfway between
// their two poses (a display faster than the ticks), and with nothing to interpolate; and the
// interpolation is timed alone, without the GPU's noise.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

// GCC cannot see that the replaced new and delete below pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of the process is counted, so the benchmark can show how many a frame makes.
std::atomic<std::uint64_t> gAllocations{0};

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr glm::ivec2 kScreen{750, 1350};
constexpr int kSprites = 60;
constexpr std::array<const char*, 6> kSpritePaths = {
    "stageRes/hook/normal", "stageRes/board/board-normal", "stageRes/board/board-small",
    "stageRes/rope/rope1",  "stageRes/hook/selected",      "stageRes/board/board1-mid"};

// Where sprite i sits: a spread over the design screen (7.5 x 13.5 units), some turned.
glm::vec3 PlaceOf(int i) {
  return {-3.2f + 0.7f * static_cast<float>(i % 10), -6.0f + 2.1f * static_cast<float>(i / 10),
          0.0f};
}
float TurnOf(int i) { return static_cast<float>((i * 37) % 360); }

bool StartScreen() {
  Scene::Reset();
  Loop::ClearHooks();
  RenderSystem::Options options;
  options.window.size = kScreen;
  options.window.headless = true;
  std::string error;
  if (!RenderSystem::Start(options, &error)) {
    std::fprintf(stderr, "no render device: %s\n", error.c_str());
    return false;
  }
  return true;
}

void FinishFrame(SDL_Renderer* renderer) {
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

void DrawScene(benchmark::State& state, bool interpolated) {
  if (!StartScreen()) return state.SkipWithError("no render device");
  Camera* camera = Node::Create("camera")->AddComponent<Camera>();
  camera->node()->position({0, 0, -10});
  camera->orthographicSize(6.75f);
  Node* stage = Node::Create("stage");
  for (int i = 0; i < kSprites; ++i) {
    Node* node = Node::Create("piece" + std::to_string(i), stage);
    node->position(PlaceOf(i));
    node->localEulerAngles({0, 0, TurnOf(i)});
    auto* r = node->AddComponent<SpriteRenderer>();
    r->sprite(Resources::Load<Sprite>(kSpritePaths[i % kSpritePaths.size()]));
    r->sortingOrder(i % 3);
  }
  Time::Reset();
  if (interpolated) {
    // A tick that moves everything, shown halfway by the display frames that follow it.
    Time::BeginTick(1.0f / 60.0f);
    camera->node()->position({0.05f, 0.1f, -10});
    for (int i = 0; i < kSprites; ++i) {
      Node* node = stage->GetChild(static_cast<size_t>(i));
      node->position(PlaceOf(i) + glm::vec3(0.05f, 0.02f, 0.0f));
      node->localEulerAngles({0, 0, TurnOf(i) + 6.0f});
    }
    Time::tickFraction(0.5f);
  }
  SDL_Renderer* renderer = RenderSystem::Device()->Native();
  RenderSystem::RenderFrame();  // rasterises every picture once
  FinishFrame(renderer);
  const std::uint64_t allocationsBefore = gAllocations;
  for (auto _ : state) {
    RenderSystem::RenderFrame();
    FinishFrame(renderer);
  }
  // Only the engine's own (C++) allocations are seen; SDL and the GL driver use malloc.
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(gAllocations - allocationsBefore), benchmark::Counter::kAvgIterations);
  Scene::Reset();
  RenderSystem::Stop();
  Time::Reset();
}

void RenderSystemFrame(benchmark::State& state) { DrawScene(state, false); }
void RenderSystemFrameInterpolated(benchmark::State& state) { DrawScene(state, true); }

// The interpolation alone, without the GPU: the drawn transform of every piece of the frame
// above and the camera, each moved in the last tick and shown halfway, against reading the
// play transforms they keep cached.
void Poses(benchmark::State& state, bool interpolated) {
  Scene::Reset();
  Time::Reset();
  Node* camera = Node::Create("camera");
  Node* stage = Node::Create("stage");
  std::vector<Node*> nodes{camera};
  for (int i = 0; i < kSprites; ++i) {
    Node* node = Node::Create("piece" + std::to_string(i), stage);
    node->position(PlaceOf(i));
    nodes.push_back(node);
  }
  Time::BeginTick(1.0f / 60.0f);
  for (int i = 0; i < kSprites; ++i) {
    nodes[static_cast<size_t>(i) + 1]->position(PlaceOf(i) + glm::vec3(0.05f, 0.02f, 0.0f));
    nodes[static_cast<size_t>(i) + 1]->localEulerAngles({0, 0, TurnOf(i) + 6.0f});
  }
  camera->position({0.05f, 0.1f, -10});
  Time::tickFraction(0.5f);
  for (auto _ : state) {
    for (const Node* n : nodes) {
      glm::mat4 m = interpolated ? n->drawnToWorld() : n->localToWorld();
      benchmark::DoNotOptimize(m);
    }
  }
  Scene::Reset();
  Time::Reset();
}
void DrawnPoses(benchmark::State& state) { Poses(state, true); }
void PlayPoses(benchmark::State& state) { Poses(state, false); }

void BareSdlFrame(benchmark::State& state) {
  if (!StartScreen()) return state.SkipWithError("no render device");
  SDL_Renderer* renderer = RenderSystem::Device()->Native();
  struct Quad {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
  };
  std::vector<Quad> quads;
  std::vector<SDL_Texture*> textures;
  for (const char* path : kSpritePaths) {
    auto sprite = Resources::Load<Sprite>(path);
    SDL_Surface* surface = sprite->Image()->Rasterise(sprite->Image()->Size());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    // Turned sprites are drawn smoothly, as the engine draws them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures.push_back(texture);
  }
  for (int i = 0; i < kSprites; ++i) {
    const auto sprite = Resources::Load<Sprite>(kSpritePaths[i % kSpritePaths.size()]);
    const glm::vec2 size{sprite->PixelRect().width, sprite->PixelRect().height};
    const glm::vec3 at = PlaceOf(i);
    const glm::vec2 centre{kScreen.x * 0.5f + at.x * 100.0f, kScreen.y * 0.5f - at.y * 100.0f};
    quads.push_back({textures[i % textures.size()],
                     {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y},
                     -TurnOf(i)});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    for (const Quad& q : quads)
      SDL_RenderCopyExF(renderer, q.texture, nullptr, &q.dst, q.angle, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(renderer);
    FinishFrame(renderer);
  }
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  RenderSystem::Stop();
}

BENCHMARK(RenderSystemFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderSystemFrameInterpolated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawnPoses)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayPoses)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::RegisterEngineComponents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
