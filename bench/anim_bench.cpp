// Per-frame cost of the animation parts, with the heap allocations each frame makes
// ("allocs/frame", counted by a replaced operator new): a full hero trail (256 live
// particles, moving every frame) updated and collected into a draw list, an animator
// switching sprite frames and animating every track, and 500 tweens advancing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/anim/Animator.h"
#include "engine/anim/TrailEffect.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// GCC takes the malloc/free pair of a replaced operator new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

std::shared_ptr<const Sprite> Dot() {
  std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
  return std::make_shared<Sprite>(SpriteImage::FromPixels({16, 16}, std::move(rgba), "dot"));
}

void TrailFrame(benchmark::State& state) {
  Scene::Reset();
  Time::Reset();
  Node* tail = Node::Create("tail");
  auto* trail = tail->AddComponent<TrailEffect>();
  trail->capacity(256);
  trail->emitPerUnit(40);
  trail->lifetime(10.0f);
  trail->sprite(Dot());
  OrthoCamera camera;
  DrawList list;
  float x = 0;
  auto frame = [&] {
    Time::BeginFrame(1.0f / 60.0f);
    x += 0.15f;  // 6 particles a frame
    tail->position({x, 0, 0});
    trail->LateUpdate();
    list.Clear();
    trail->Collect(list, camera, {});
  };
  for (int i = 0; i < 120; ++i) frame();  // the ring is full and the list has grown
  const long before = gAllocations;
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(list.Size());
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
  state.counters["particles"] = static_cast<double>(trail->particleCount());
  Scene::Reset();
}
BENCHMARK(TrailFrame);

void AnimatorFrame(benchmark::State& state) {
  Scene::Reset();
  Time::Reset();
  Node* n = Node::Create("anim");
  n->AddComponent<SpriteRenderer>();
  for (int i = 0; i < 3; ++i) Node::Create("kid", n)->AddComponent<SpriteRenderer>();
  auto* animator = n->AddComponent<Animator>();
  AnimatorState s;
  s.name = "all";
  s.fps = 12;
  s.frames = {Dot(), Dot(), Dot(), Dot()};
  s.position = {{0, 0.5f, 1}, {glm::vec3(0), glm::vec3(0, 0.1f, 0), glm::vec3(0)}};
  s.scale = {{0, 1}, {glm::vec3(1), glm::vec3(1.1f)}};
  s.rotation = {{0, 1}, {-5, 5}};
  s.alpha = {{0, 1}, {1, 0.5f}};
  animator->AddState(s);
  animator->Play("all");
  for (int i = 0; i < 10; ++i) {
    Time::BeginFrame(1.0f / 60.0f);
    animator->Update();
  }
  const long before = gAllocations;
  for (auto _ : state) {
    Time::BeginFrame(1.0f / 60.0f);
    animator->Update();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
  Scene::Reset();
}
BENCHMARK(AnimatorFrame);

void TweensFrame(benchmark::State& state) {
  Scene::Reset();
  Time::Reset();
  Tweens::KillAll();
  std::vector<Node*> nodes;
  for (int i = 0; i < 500; ++i) nodes.push_back(Node::Create("n"));
  for (auto _ : state) {
    state.PauseTiming();
    Tweens::KillAll();
    for (Node* n : nodes) Tween::Move(n, {1, 1, 0}, 1000.0f);
    Tweens::Advance(0.01f);  // started: curves built
    state.ResumeTiming();
    Tweens::Advance(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * 500);
  Tweens::KillAll();
  Scene::Reset();
}
BENCHMARK(TweensFrame);

}  // namespace

BENCHMARK_MAIN();
