#include "engine/render/SpriteImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::uint64_t NextImageId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

SDL_Surface* RasteriseSvg(const std::string& svg, glm::ivec2 size) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
  SDL_RWclose(rw);
  return surface;
}

}  // namespace

SpriteImage::SpriteImage(std::string name, glm::ivec2 size)
    : _name(std::move(name)), _size(size), _id(NextImageId()) {}

std::shared_ptr<SpriteImage> SpriteImage::Load(const std::string& file) {
  if (EndsWith(file, ".svg")) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Log("cannot read sprite: {}", file);
      return nullptr;
    }
    std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FromSvgText(std::move(svg), file);
  }
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) {
    Log("cannot read sprite: {} ({})", file, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Log("cannot convert sprite: {} ({})", file, SDL_GetError());
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
    std::copy(src, src + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  const glm::ivec2 size{rgba->w, rgba->h};
  SDL_FreeSurface(rgba);
  return FromPixels(size, std::move(pixels), file);
}

std::shared_ptr<SpriteImage> SpriteImage::FromSvgText(std::string svg, std::string name) {
  // Rasterising once at the natural size is the only reliable way to learn it: nanosvg
  // resolves units, viewBox and missing sizes the same way it will when drawing.
  SDL_Surface* natural = RasteriseSvg(svg, {0, 0});
  if (natural == nullptr || natural->w <= 0 || natural->h <= 0) {
    Log("cannot read sprite: {} (not a drawable SVG)", name);
    if (natural != nullptr) SDL_FreeSurface(natural);
    return nullptr;
  }
  std::shared_ptr<SpriteImage> image(new SpriteImage(std::move(name), {natural->w, natural->h}));
  SDL_FreeSurface(natural);
  image->_svg = std::move(svg);
  return image;
}

std::shared_ptr<SpriteImage> SpriteImage::FromPixels(glm::ivec2 size,
                                                     std::vector<std::uint8_t> rgba,
                                                     std::string name) {
  if (size.x <= 0 || size.y <= 0 ||
      rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
    Log("cannot make sprite: {} (pixel count does not match {}x{})", name, size.x, size.y);
    return nullptr;
  }
  std::shared_ptr<SpriteImage> image(new SpriteImage(std::move(name), size));
  image->_rgba = std::move(rgba);
  return image;
}

SDL_Surface* SpriteImage::Rasterise(glm::ivec2 size) const {
  if (Scalable()) return RasteriseSvg(_svg, size);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _size.x, _size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  SDL_LockSurface(surface);
  for (int row = 0; row < _size.y; ++row) {
    const auto* src = _rgba.data() + static_cast<std::size_t>(row) * _size.x * 4;
    std::copy(src, src + _size.x * 4, static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace engine
