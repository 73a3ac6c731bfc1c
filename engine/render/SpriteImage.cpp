/*
 * Builds images from files, SVG text or raw pixels, and draws them back into SDL surfaces. Load
 * passes SVG text to FromSvgText and decoded bitmap rows to FromPixels; those two create the
 * object once its size has passed the limit. An image holds either SVG text or pixels, and
 * Rasterise chooses its path by whether the text is empty. Failures return null and write a
 * message through the optional error pointer. The id counter and the rasterisation counter are
 * atomics shared by the whole process.
 */
#include "engine/render/SpriteImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/SvgHeader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Counting starts at 1, so the header's default of 0 is not handed to a constructed image. The
// atomic increment keeps ids distinct when threads load at once.
std::uint64_t NextImageId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

std::atomic<std::uint64_t> gSvgRasterisations{0};

SDL_Surface* RasteriseSvg(const std::string& svg, glm::ivec2 size) {
  // Counted before the attempt, so failed rasterisations count too.
  ++gSvgRasterisations;
  // The stream reads the string's own memory without copying it, so `svg` must stay alive and
  // unchanged until the close below.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return nullptr;
  // A size of (0, 0) asks SDL_image for the natural size. This call leaves the stream open, hence
  // the separate close.
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
  SDL_RWclose(rw);
  return surface;
}

// Width and height from a PNG's header chunk; none when the bytes are not a PNG.
std::optional<glm::ivec2> PngSize(const std::string& bytes) {
  static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature (8), the chunk's length (4) and type (4), then width and height
  // (4 each). Checking the count first keeps the fixed offsets below in bounds.
  if (bytes.size() < 24 || std::string_view(bytes).substr(0, 8) != kSignature ||
      std::string_view(bytes).substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  // PNG integers are big-endian: bytes 00 00 02 80 give 2 * 256 + 128 = 640. The cast to an
  // unsigned byte stops values from 0x80 up from being sign-extended into the higher bits.
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    // Capped before the cast: 0xFFFFFFFF would otherwise become -1 and pass the "larger than
    // kMaxSide" test.
    return static_cast<int>(std::min<std::uint32_t>(value, 1u << 30));
  };
  return glm::ivec2{word(16), word(20)};
}

// Returning nullptr lets a caller report and return in one statement. The float size accepts whole
// pixel sizes as well as an SVG's fractional ones.
std::nullptr_t TooLarge(glm::vec2 size, const std::string& name, std::string* error) {
  Fail(error, fmt::format("sprite too large: \"{}\" ({}x{} pixels, at most {} a side)", name,
                          size.x, size.y, SpriteImage::kMaxSide));
  return nullptr;
}

}  // namespace

std::uint64_t SpriteImage::SvgRasterisations() { return gSvgRasterisations; }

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
  std::string bytes;
  if (!ReadFile(file, bytes)) {
    Fail(error, fmt::format("sprite unreadable: \"{}\"", name));
    return nullptr;
  }
  // A PNG's header gives its size: a huge one is refused before it is decoded.
  if (const std::optional<glm::ivec2> size = PngSize(bytes);
      size && (size->x > kMaxSide || size->y > kMaxSide)) {
    return TooLarge(*size, name, error);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream whether or not decoding succeeds. `bytes` must outlive
  // this call, since the stream points into it.
  SDL_Surface* loaded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
  if (loaded == nullptr) {
    Fail(error, fmt::format("sprite unreadable: \"{}\" ({})", name, IMG_GetError()));
    return nullptr;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which is the layout
  // FromPixels takes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Fail(error, fmt::format("sprite unreadable: \"{}\" ({})", name, SDL_GetError()));
    return nullptr;
  }
  const glm::ivec2 size{rgba->w, rgba->h};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may exceed width * 4, while `pixels` has no
  // padding between rows.
  for (int row = 0; row < size.y; ++row) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
    std::copy(src, src + size.x * 4,
              pixels.begin() + static_cast<std::ptrdiff_t>(row) * size.x * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // FromPixels checks the size again, which covers formats whose header PngSize does not
  // recognise.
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
  // The root element's width, height and viewBox give the size without drawing anything;
  // only a document that leaves it to its shapes' bounds (or to fonts) is rasterised once at
  // its natural size to learn it, which is how nanosvg resolves it when drawing too.
  glm::ivec2 size{0, 0};
  if (const std::optional<glm::vec2> declared = SvgHeader::NaturalSize(svg)) {
    // Beyond any side we would ever rasterise; also keeps the int conversion defined.
    if (declared->x > kMaxSide || declared->y > kMaxSide) return TooLarge(*declared, name, error);
    // Rounded up so a fractional edge still gets a pixel: 31.2 x 16 becomes 32 x 16. A side within
    // kMaxSide stays within it, as the limit is a whole number.
    size = {static_cast<int>(std::ceil(declared->x)), static_cast<int>(std::ceil(declared->y))};
  } else {
    SDL_Surface* natural = RasteriseSvg(svg, {0, 0});
    if (natural != nullptr) size = {natural->w, natural->h};
    if (natural != nullptr) SDL_FreeSurface(natural);
  }
  // Also catches a failed rasterisation, which leaves the size at (0, 0).
  if (size.x <= 0 || size.y <= 0) {
    Fail(error, fmt::format("sprite malformed: \"{}\" (not a drawable SVG)", name));
    return nullptr;
  }
  if (size.x > kMaxSide || size.y > kMaxSide) return TooLarge(size, name, error);
  // The constructor is private, so std::make_shared cannot call it.
  std::shared_ptr<SpriteImage> image(new SpriteImage(std::move(name), size));
  image->_svg = std::move(svg);
  return image;
}

std::shared_ptr<SpriteImage> SpriteImage::FromPixels(glm::ivec2 size,
                                                     std::vector<std::uint8_t> rgba,
                                                     std::string name, std::string* error) {
  if (size.x > kMaxSide || size.y > kMaxSide) return TooLarge(size, name, error);
  // The sides are tested first, so a negative one is not converted to a huge unsigned value. A 2x3
  // picture needs exactly 2 * 3 * 4 = 24 bytes.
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

// A bitmap ignores `size` and comes back at its own dimensions, so scaling it is left to whoever
// draws the surface.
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
