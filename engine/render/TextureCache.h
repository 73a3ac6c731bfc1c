#pragma once
// A render device's textures of sprite images, one per (image, quantised drawn scale). An SVG
// is rasterised again only when its drawn scale crosses a quarter octave (2^(1/4) steps), so a
// camera zooming over many frames rasterises a handful of times; bitmaps get one texture.
// Sweep drops the textures of images nobody holds any more, and those unused for a while
// but for each live image's last used one (a picture shown again later is not drawn anew).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>

#include "engine/render/SpriteImage.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

class TextureCache {
 public:
  // Largest side of a rasterised texture, in pixels.
  static constexpr int kMaxSide = SpriteImage::kMaxSide;

  struct Entry {
    std::weak_ptr<const SpriteImage> image;
    Texture texture;
    glm::vec2 scale{1.0f, 1.0f};  // texture pixels per natural image pixel, per axis
    std::uint64_t lastUsedFrame = 0;
  };

  explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

  // The texture for drawing `image` at `scale` drawn pixels per natural pixel, made on a miss.
  // Null when the image cannot be rasterised (reported once per image and step).
  // Inline: it runs once per sprite drawn.
  const Entry* Find(const std::shared_ptr<const SpriteImage>& image, float scale,
                    std::uint64_t frame) {
    const std::uint64_t id = image->Id();
    const std::uint64_t mix = (id * 0x9E3779B97F4A7C15ull) ^ std::bit_cast<std::uint32_t>(scale);
    Recent& recent = _recent[(mix * 0x9E3779B97F4A7C15ull) >> 56];
    Entry* entry = recent.entry;
    if (entry == nullptr || recent.imageId != id || recent.scale != scale) {
      entry = Lookup(image, scale, frame);
      recent = {id, scale, entry};
    }
    entry->lastUsedFrame = frame;
    return entry->texture.Empty() ? nullptr : entry;
  }
  // Drops the entries of released images, and those not used in the last `idleFrames`
  // frames unless they are their image's last used one.
  void Sweep(std::uint64_t frame, std::uint64_t idleFrames);
  void Clear();

  std::size_t Size() const { return _entries.size(); }
  // Textures made so far (rasterisations for SVG, uploads for bitmaps).
  std::size_t Made() const { return _made; }
  // The quarter-octave step a scale falls in, rounded up so the texture is never magnified.
  static int Step(float scale);

 private:
  // Remembers recent (image, exact scale) lookups: a sprite drawn at the same size frame
  // after frame skips the step arithmetic and the map. Cleared whenever entries go.
  struct Recent {
    std::uint64_t imageId = 0;
    float scale = 0.0f;
    Entry* entry = nullptr;
  };
  static constexpr std::size_t kRecentSlots = 256;

  Entry* Lookup(const std::shared_ptr<const SpriteImage>& image, float scale, std::uint64_t frame);
  void ForgetRecent() { _recent.fill({}); }

  SDL_Renderer* _renderer;
  std::unordered_map<std::uint64_t, Entry> _entries;
  std::array<Recent, kRecentSlots> _recent{};
  std::size_t _made = 0;
};

}  // namespace engine
