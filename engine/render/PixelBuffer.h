#pragma once
// Pixels read back from a render target: RGBA bytes, addressed with the origin at the bottom
// left and y up like every screen coordinate. Screenshots and pixel tests use it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // `rgba` holds size.x * size.y * 4 bytes, rows from the top row down (SDL's order).
  PixelBuffer(glm::ivec2 size, std::vector<std::uint8_t> rgba);

  bool Empty() const { return _rgba.empty(); }
  glm::ivec2 Size() const { return _size; }
  // The pixel at (x, y), y up from the bottom row; transparent black outside the buffer.
  Rgba8 At(int x, int y) const;
  const std::vector<std::uint8_t>& Bytes() const { return _rgba; }
  // Writes a PNG; false, with a log line, when it cannot.
  bool SavePng(const std::string& file) const;

 private:
  glm::ivec2 _size{0, 0};
  std::vector<std::uint8_t> _rgba;
};

}  // namespace engine
