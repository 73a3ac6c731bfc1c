/*
 * Makes sprite textures on demand and keeps them by image and scale step. Lookup serves the
 * requests that the header's table of recent results cannot answer, and records failures as empty
 * entries. Sweep and Clear empty that table before erasing, because it holds raw pointers into the
 * map.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kMinStep = -6 * kStepsPerOctave;  // 1/64 of the natural size
constexpr int kMaxStep = 4 * kStepsPerOctave;   // 16 times the natural size

float StepScale(int step) { return std::exp2(static_cast<float>(step) / kStepsPerOctave); }

// Steps run from -24 to 16, so the shifted value is 0 to 40 and fits the low 8 bits; step 0 is
// stored as 24. Sweep gets the image's id back with a shift by 8.
std::uint64_t KeyOf(const SpriteImage& image, int step) {
  return (image.Id() << 8) | static_cast<std::uint64_t>(step - kMinStep);
}

}  // namespace

int TextureCache::Step(float scale) {
  if (!(scale > 0.0f)) return 0;
  // The small slack keeps an exact 1:1 (and float noise around it) on step 0.
  // Clamped before the conversion: an infinite scale has no int.
  const float exact = std::log2(scale) * kStepsPerOctave;
  // A scale of 1.5 gives about 2.34, rounded up to step 3, which is a texture at about 1.68 times
  // the natural size.
  const float step = std::ceil(exact - 1e-3f);
  return static_cast<int>(
      std::clamp(step, static_cast<float>(kMinStep), static_cast<float>(kMaxStep)));
}

TextureCache::Entry* TextureCache::Lookup(const std::shared_ptr<const SpriteImage>& shared,
                                          float scale, std::uint64_t frame) {
  const SpriteImage& image = *shared;
  int step = 0;
  if (image.Scalable()) {
    step = Step(scale);
    const int side = std::max(image.Size().x, image.Size().y);
    while (step > kMinStep && static_cast<float>(side) * StepScale(step) > kMaxSide) --step;
  }
  const std::uint64_t key = KeyOf(image, step);
  if (const auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastUsedFrame = frame;
    return &it->second;
  }

  // Inserted before rasterising so that a failure is remembered too. Later insertions may rehash
  // the map but do not move its entries, so the returned pointer holds until the entry is erased.
  Entry& entry = _entries[key];
  entry.image = shared;
  entry.lastUsedFrame = frame;
  const glm::vec2 natural = image.Size();
  const glm::ivec2 wanted{std::max(1, static_cast<int>(std::ceil(natural.x * StepScale(step)))),
                          std::max(1, static_cast<int>(std::ceil(natural.y * StepScale(step))))};
  SDL_Surface* surface = image.Rasterise(wanted);
  if (surface == nullptr) {
    Log("cannot rasterise sprite: {} at {}x{} ({})", image.Name(), wanted.x, wanted.y,
        SDL_GetError());
    return &entry;  // empty: keeps this from being retried every frame
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    Log("cannot upload sprite: {} ({})", image.Name(), SDL_GetError());
    return &entry;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  entry.texture = Texture(texture);
  // Measured from the real texture, since rounding up to whole pixels can make the two axes differ
  // slightly.
  entry.scale = glm::vec2(entry.texture.Size()) / natural;
  ++_made;
  return &entry;
}

void TextureCache::Sweep(std::uint64_t frame, std::uint64_t idleFrames) {
  ForgetRecent();
  // The first pass finds when each image was last used at any step; the second needs that to spare
  // its newest texture. With 60 idle frames at frame 100, an entry last used at 30 goes if another
  // step of its image was used at 35, but stays if 30 is the image's latest use.
  std::unordered_map<std::uint64_t, std::uint64_t> lastUseOfImage;
  for (const auto& [key, entry] : _entries) {
    std::uint64_t& last = lastUseOfImage[key >> 8];
    last = std::max(last, entry.lastUsedFrame);
  }
  std::erase_if(_entries, [&](const auto& item) {
    const Entry& entry = item.second;
    if (entry.image.expired()) return true;
    return frame - entry.lastUsedFrame > idleFrames &&
           entry.lastUsedFrame < lastUseOfImage[item.first >> 8];
  });
}

void TextureCache::Clear() {
  ForgetRecent();
  _entries.clear();
}

}  // namespace engine
