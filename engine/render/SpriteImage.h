#pragma once
// The picture behind one or more sprites, as loaded: SVG text (rasterised on demand at the
// size it is drawn at) or decoded RGBA pixels. It holds no GPU texture; render devices make
// and cache those per (image, size), so an image can outlive any device.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class SpriteImage {
 public:
  // Largest side of a picture, natural or rasterised, in pixels: a bigger one is refused.
  static constexpr int kMaxSide = 4096;

  // Reads an .svg or .png file; `name` names it in messages. Null, with `error` set (when
  // given), when it cannot, or when it is larger than kMaxSide a side. An SVG is not drawn
  // here: its size comes from its root element.
  static std::shared_ptr<SpriteImage> Load(const std::string& file, const std::string& name,
                                           std::string* error);
  // An SVG document held in memory.
  static std::shared_ptr<SpriteImage> FromSvgText(std::string svg, std::string name,
                                                  std::string* error = nullptr);
  // Straight (not premultiplied) RGBA bytes, rows top to bottom, size.x * size.y * 4 of them.
  static std::shared_ptr<SpriteImage> FromPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba,
                                                 std::string name, std::string* error = nullptr);

  // Natural size in pixels: the SVG's own width and height, or the bitmap's.
  glm::ivec2 Size() const { return _size; }
  // True for SVG: drawing it larger or smaller rasterises it again instead of scaling pixels.
  bool Scalable() const { return !_svg.empty(); }
  // Unique for the life of the process; caches key on it rather than on the address.
  std::uint64_t Id() const { return _id; }
  const std::string& Name() const { return _name; }

  // A new RGBA surface of the picture, `size` pixels for SVG (aspect kept, fitted inside),
  // the bitmap's own size otherwise. The caller frees it; null on failure.
  SDL_Surface* Rasterise(glm::ivec2 size) const;
  // SVG rasterisations this process has made, for benchmarks and tests of when drawing
  // happens.
  static std::uint64_t SvgRasterisations();

 private:
  SpriteImage(std::string name, glm::ivec2 size);

  std::string _name;
  glm::ivec2 _size{0, 0};
  std::uint64_t _id = 0;
  std::string _svg;
  std::vector<std::uint8_t> _rgba;
};

}  // namespace engine
