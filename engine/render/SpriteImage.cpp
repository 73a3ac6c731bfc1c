#include "engine/render/SpriteImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::uint64_t NextImageId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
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

std::shared_ptr<SpriteImage> SpriteImage::Load(const std::string& file, const std::string& name,
                                               std::string* error) {
  if (std::filesystem::path(file).extension() == ".svg") {
    std::string svg;
    if (!ReadFile(file, svg)) {
      Fail(error, fmt::format("sprite unreadable: \"{}\"", name));
      return nullptr;
    }
    return FromSvgText(std::move(svg), name, error);
  }
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) {
    Fail(error, fmt::format("sprite unreadable: \"{}\" ({})", name, IMG_GetError()));
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Fail(error, fmt::format("sprite unreadable: \"{}\" ({})", name, SDL_GetError()));
    return nullptr;
  }
  const glm::ivec2 size{rgba->w, rgba->h};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < size.y; ++row) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
    std::copy(src, src + size.x * 4,
              pixels.begin() + static_cast<std::ptrdiff_t>(row) * size.x * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return FromPixels(size, std::move(pixels), name, error);
}

std::shared_ptr<SpriteImage> SpriteImage::FromSvgText(std::string svg, std::string name,
                                                      std::string* error) {
  // SDL_image leaks a little on every SVG it cannot read; text with no <svg> element at all
  // (a damaged or misnamed file) is turned away before it gets there.
  if (svg.find("<svg") == std::string::npos) {
    Fail(error, fmt::format("sprite malformed: \"{}\" (no <svg> element)", name));
    return nullptr;
  }
  // Rasterising once at the natural size is the only reliable way to learn it: nanosvg
  // resolves units, viewBox and missing sizes the same way it will when drawing.
  SDL_Surface* natural = RasteriseSvg(svg, {0, 0});
  const bool drawable = natural != nullptr && natural->w > 0 && natural->h > 0;
  const glm::ivec2 size = drawable ? glm::ivec2{natural->w, natural->h} : glm::ivec2{0, 0};
  if (natural != nullptr) SDL_FreeSurface(natural);
  if (!drawable) {
    Fail(error, fmt::format("sprite malformed: \"{}\" (not a drawable SVG)", name));
    return nullptr;
  }
  std::shared_ptr<SpriteImage> image(new SpriteImage(std::move(name), size));
  image->_svg = std::move(svg);
  return image;
}

std::shared_ptr<SpriteImage> SpriteImage::FromPixels(glm::ivec2 size,
                                                     std::vector<std::uint8_t> rgba,
                                                     std::string name, std::string* error) {
  if (size.x <= 0 || size.y <= 0 ||
      rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
    Fail(error, fmt::format("sprite malformed: \"{}\" ({} bytes for {}x{} pixels)", name,
                            rgba.size(), size.x, size.y));
    return nullptr;
  }
  std::shared_ptr<SpriteImage> image(new SpriteImage(std::move(name), size));
  image->_rgba = std::move(rgba);
  return image;
}

SDL_Surface* SpriteImage::Rasterise(glm::ivec2 size) const {
  if (Scalable()) return RasteriseSvg(_svg, size);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, _size.x, _size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  SDL_LockSurface(surface);
  for (int row = 0; row < _size.y; ++row) {
    const auto* src = _rgba.data() + static_cast<std::size_t>(row) * _size.x * 4;
    std::copy(src, src + _size.x * 4,
              static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace engine
