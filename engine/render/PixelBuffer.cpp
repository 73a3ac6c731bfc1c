/*
 * Looks up single pixels of a read-back frame with y up, and writes the frame as a PNG through a
 * temporary SDL surface.
 */
#include "engine/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

PixelBuffer::PixelBuffer(glm::ivec2 size, std::vector<std::uint8_t> rgba)
    : _size(size), _rgba(std::move(rgba)) {}

Rgba8 PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _size.x || y >= _size.y) return {};
  // Rows are stored from the top, so y is turned over: in a buffer 10 high, y 0 reads row 9.
  const std::size_t row = static_cast<std::size_t>(_size.y - 1 - y);
  const std::uint8_t* p = _rgba.data() + (row * _size.x + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool PixelBuffer::SavePng(const std::string& file) const {
  if (Empty()) {
    Log("cannot save screenshot {}: nothing was read", file);
    return false;
  }
  // SDL only reads the pixels here, the const_cast never leads to a write.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_rgba.data()), _size.x, _size.y,
                                         32, _size.x * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log("cannot save screenshot {}: {}", file, SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!saved) Log("cannot save screenshot {}: {}", file, IMG_GetError());
  // Frees the surface only; it was made over _rgba's memory, which stays with this buffer.
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
