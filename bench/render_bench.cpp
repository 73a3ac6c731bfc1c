// One frame of 60 sprites on a 750 x 1350 offscreen target: drawn through RenderDevice
// (directly, and sorted through a DrawList) against the same quads as bare
// SDL_RenderCopyExF calls on the same renderer with the same textures. Every frame ends by
// reading one pixel back, so the GPU's work is inside the measured time. The "Queue"
// variants time only the 60 draw calls (SDL batches them until the frame is flushed): the
// CPU cost of the layer itself.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/Window.h"

namespace {

using engine::Color;
using engine::DrawKey;
using engine::DrawList;
using engine::RenderDevice;
using engine::Sprite;
using engine::SpriteDraw;
using engine::SpriteImage;
using engine::Window;

constexpr int kSprites = 60;
constexpr int kImages = 6;
constexpr glm::ivec2 kTarget{750, 1350};

std::string SvgOf(int i) {
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
      "<circle cx='50' cy='50' r='45' fill='#{:02x}{:02x}40' stroke='#202020' stroke-width='6'/>"
      "<rect x='20' y='40' width='{}' height='20' fill='#f0f0f0'/></svg>",
      40 * i, 255 - 30 * i, 20 + 10 * i);
}

// The scene shared by every variant: one device, six SVG images, 60 placed sprites.
struct Scene {
  Scene()
      : window(Window::Options{.size = kTarget, .headless = true}),
        device(window, RenderDevice::Options{.targetSize = kTarget, .driver = "opengl"}) {
    for (int i = 0; i < kImages; ++i) {
      images.push_back(SpriteImage::FromSvgText(SvgOf(i), fmt::format("bench{}", i)));
      sprites.emplace_back(images.back());
    }
    for (int i = 0; i < kSprites; ++i) {
      SpriteDraw draw;
      draw.position = {60.0f + 630.0f * std::fmod(i * 0.618f, 1.0f), 60.0f + 19.5f * i};
      draw.size = glm::vec2(i % 3 == 0 ? 140.0f : 100.0f);
      draw.rotation = 6.0f * i;
      draw.flipX = i % 4 == 1;
      draw.color = Color{1.0f, 1.0f, 1.0f, i % 5 == 0 ? 0.5f : 1.0f};
      draws.push_back(draw);
    }
    // Bare SDL gets the very textures the device made (same sizes, same formats).
    Frame();
    for (int i = 0; i < kImages; ++i) {
      for (const float size : {100.0f, 140.0f}) {
        const float scale = std::exp2(engine::TextureCache::Step(size / 100.0f) / 4.0f);
        const int side = static_cast<int>(std::ceil(100.0f * scale));
        SDL_Surface* surface = images[i]->Rasterise({side, side});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(device.Native(), surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        bareTextures.emplace_back(texture);
      }
    }
  }

  void Frame() {
    for (int i = 0; i < kSprites; ++i) device.DrawSprite(sprites[i % kImages], draws[i]);
  }

  void SortedFrame() {
    list.Clear();
    for (int i = 0; i < kSprites; ++i) {
      list.AddSprite(DrawKey{0, i % 7, static_cast<std::uint32_t>(i)}, sprites[i % kImages],
                     draws[i]);
    }
    list.Draw(device);
  }

  // What a hand-written renderer would issue for the same quads, geometry precomputed.
  void BareFrame() {
    SDL_Renderer* renderer = device.Native();
    for (int i = 0; i < kSprites; ++i) {
      const SpriteDraw& d = draws[i];
      const engine::Texture& texture =
          bareTextures[(i % kImages) * 2 + (d.size.x > 100.0f ? 1 : 0)];
      SDL_Texture* native = texture.Native();
      SDL_SetTextureColorMod(native, 255, 255, 255);
      SDL_SetTextureAlphaMod(native, static_cast<Uint8>(d.color.a * 255.0f));
      const SDL_Rect src{0, 0, texture.Size().x, texture.Size().y};
      const SDL_FRect dst{d.position.x - d.size.x / 2, kTarget.y - d.position.y - d.size.y / 2,
                          d.size.x, d.size.y};
      SDL_RenderCopyExF(renderer, native, &src, &dst, -d.rotation, nullptr,
                        d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
  }

  void Begin() {
    SDL_SetRenderDrawColor(device.Native(), 40, 60, 90, 255);
    SDL_RenderClear(device.Native());
  }
  // Waits for the GPU: reading a pixel needs the frame finished.
  void Finish() {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(device.Native(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }

  Window window;
  RenderDevice device;
  std::vector<std::shared_ptr<SpriteImage>> images;
  std::vector<Sprite> sprites;
  std::vector<SpriteDraw> draws;
  std::vector<engine::Texture> bareTextures;
  DrawList list;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

template <void (Scene::*Draw)()>
void Frame(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    scene.Begin();
    (scene.*Draw)();
    scene.Finish();
  }
  state.counters["sprites/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSprites, benchmark::Counter::kIsRate);
}

template <void (Scene::*Draw)()>
void Queue(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    SDL_RenderFlush(scene.device.Native());
    scene.Begin();
    state.ResumeTiming();
    (scene.*Draw)();
  }
  scene.Finish();
}

BENCHMARK(Frame<&Scene::BareFrame>)->Name("Frame60/BareSdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame<&Scene::Frame>)->Name("Frame60/Device")->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame<&Scene::SortedFrame>)
    ->Name("Frame60/DeviceDrawList")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Queue<&Scene::BareFrame>)
    ->Name("Queue60/BareSdl")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK(Queue<&Scene::Frame>)
    ->Name("Queue60/Device")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK(Queue<&Scene::SortedFrame>)
    ->Name("Queue60/DeviceDrawList")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
BENCHMARK_MAIN();
