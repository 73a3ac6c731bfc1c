#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Sprite textures idle this long are dropped at the next sweep.
constexpr std::uint64_t kIdleFrames = 600;
constexpr std::uint64_t kSweepEvery = 256;
// A tiled quad never turns into more copies than this; smaller tiles are enlarged.
constexpr float kMaxTiles = 4096.0f;

int DriverIndex(const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

SDL_Renderer* CreateRenderer(SDL_Window* window, const std::string& driver, bool vsync) {
  const int index = DriverIndex(driver);
  if (index < 0) {
    SDL_SetError("no render driver \"%s\"", driver.c_str());
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  flags |= driver == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  return SDL_CreateRenderer(window, index, flags);
}

// SDL takes whole texels for the source; rounding the edges keeps neighbours seamless.
// Source coordinates are never negative, so adding a half and truncating rounds.
SDL_Rect ToTexels(float x, float y, float width, float height) {
  const auto round = [](float v) { return static_cast<int>(v + 0.5f); };
  const int x0 = round(x);
  const int y0 = round(y);
  return {x0, y0, round(x + width) - x0, round(y + height) - y0};
}

Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
  if (c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f) return {255, 255, 255, 255};
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The quad's size in pixels: the draw's, or (0, 0) for the source's `natural` one.
glm::vec2 DrawnSize(glm::vec2 natural, const SpriteDraw& draw) {
  return draw.size == glm::vec2(0.0f) ? natural : draw.size;
}

// One repetition's size: the whole quad unless tiled, then the draw's tile or the source's.
glm::vec2 TileSize(glm::vec2 natural, glm::vec2 size, const SpriteDraw& draw) {
  if (draw.mode != DrawMode::tiled) return glm::abs(size);
  return draw.tileSize == glm::vec2(0.0f) ? natural : glm::abs(draw.tileSize);
}

// Tiles enlarged alike on both axes until there are at most kMaxTiles; but an axis that
// would be left with less than one tile (a long thin quad) keeps its own tiles and the long
// axis alone grows, so neither axis ever has more than kMaxTiles.
glm::vec2 BoundedTileSize(glm::vec2 size, glm::vec2 tileSize) {
  const glm::vec2 counts = glm::ceil(size / tileSize);
  const float count = counts.x * counts.y;
  if (!(count > kMaxTiles)) return tileSize;
  const float grow = std::sqrt(count / kMaxTiles);
  for (int shortAxis = 0; shortAxis < 2; ++shortAxis) {
    if (counts[shortAxis] >= grow) continue;
    const int longAxis = 1 - shortAxis;
    const float across = std::min(counts[shortAxis], kMaxTiles);
    glm::vec2 bounded = tileSize;
    bounded[shortAxis] = std::max(tileSize[shortAxis], size[shortAxis] / across);
    bounded[longAxis] = size[longAxis] / std::max(1.0f, std::floor(kMaxTiles / across));
    return bounded;
  }
  return tileSize * grow;
}

}  // namespace

RenderDevice::RenderDevice(Window& window, const Options& options) : _window(window) {
  // Batching lets SDL queue the frame's copies and hand them to GL in few calls.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  std::vector<std::string> drivers;
  if (options.driver.empty()) {
    drivers = {"opengl", "opengles2"};
  } else {
    drivers = {options.driver};
  }
  std::string failures;
  for (const std::string& driver : drivers) {
    _renderer = CreateRenderer(window.Native(), driver, options.vsync);
    if (_renderer != nullptr) break;
    failures += (failures.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
  }
  if (_renderer == nullptr && options.driver != "software") {
    Log("no GL renderer ({}), drawing with the software renderer", failures);
    _renderer = CreateRenderer(window.Native(), "software", false);
    if (_renderer == nullptr) failures += std::string("; software: ") + SDL_GetError();
  }
  if (_renderer == nullptr) throw std::runtime_error("cannot create a renderer: " + failures);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(_renderer, &info);
  _driverName = info.name;
  if (_driverName != "software") {
    _glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }

  if (options.targetSize.x > 0 && options.targetSize.y > 0) {
    _target =
        Texture(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  options.targetSize.x, options.targetSize.y));
    if (_target.Empty() || SDL_SetRenderTarget(_renderer, _target.Native()) != 0) {
      const std::string reason = SDL_GetError();
      _target = Texture();
      SDL_DestroyRenderer(_renderer);
      throw std::runtime_error("cannot create a render target: " + reason);
    }
  }
  _textures = TextureCache(_renderer);
  _fonts = std::make_unique<FontCache>(*this);
  RefreshOutputSize();
}

RenderDevice::~RenderDevice() {
  // Every texture goes before the renderer, which would otherwise free them under us.
  _fonts.reset();
  _textures.Clear();
  _target = Texture();
  SDL_DestroyRenderer(_renderer);
}

void RenderDevice::RefreshOutputSize() {
  if (!_target.Empty()) {
    _outputSize = _target.Size();
    return;
  }
  SDL_GetRendererOutputSize(_renderer, &_outputSize.x, &_outputSize.y);
}

void RenderDevice::Clear(Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
}

void RenderDevice::FillRect(const Rect& pixels, Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{pixels.x, static_cast<float>(_outputSize.y) - pixels.Top(), pixels.width,
                       pixels.height};
  SDL_RenderFillRectF(_renderer, &rect);
}

void RenderDevice::SetViewport(const Rect& pixels) {
  const int x0 = static_cast<int>(std::lround(pixels.x));
  const int x1 = static_cast<int>(std::lround(pixels.Right()));
  const int top = _outputSize.y - static_cast<int>(std::lround(pixels.Top()));
  const int bottom = _outputSize.y - static_cast<int>(std::lround(pixels.y));
  const SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(_renderer, &clip);
}

void RenderDevice::ResetViewport() { SDL_RenderSetClipRect(_renderer, nullptr); }

void RenderDevice::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
  if (sprite.Empty()) return;
  const Rect& rect = sprite.PixelRect();
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const glm::vec2 natural{rect.width, rect.height};
  const glm::vec2 size = DrawnSize(natural, draw);
  const glm::vec2 tile = TileSize(natural, size, draw);
  // One pixel of the texture per drawn pixel along the more magnified axis keeps it sharp; a
  // bitmap has one texture whatever the scale.
  const float scale = draw.textureScale > 0.0f ? draw.textureScale
                      : sprite.Image()->Scalable()
                          ? std::max(tile.x / natural.x, tile.y / natural.y)
                          : 1.0f;
  const TextureCache::Entry* entry = _textures.Find(sprite.Image(), scale, _frame);
  if (entry == nullptr) return;
  const float textureHeight = static_cast<float>(entry->texture.Size().y);
  const Rect source{rect.x * entry->scale.x, textureHeight - rect.Top() * entry->scale.y,
                    rect.width * entry->scale.x, rect.height * entry->scale.y};
  DrawQuad(entry->texture, source, size, tile, draw, sprite.Pivot());
}

void RenderDevice::DrawTexture(const Texture& texture, const Rect& source, const SpriteDraw& draw,
                               glm::vec2 pivot) {
  if (texture.Empty()) return;
  const glm::vec2 natural{source.width, source.height};
  const glm::vec2 size = DrawnSize(natural, draw);
  const Rect sdlSource{source.x, static_cast<float>(texture.Size().y) - source.Top(), source.width,
                       source.height};
  DrawQuad(texture, sdlSource, size, TileSize(natural, size, draw), draw, pivot);
}

void RenderDevice::DrawQuad(const Texture& texture, const Rect& source, glm::vec2 size,
                            glm::vec2 tileSize, const SpriteDraw& draw, glm::vec2 pivot) {
  const bool flipX = draw.flipX != (size.x < 0.0f);
  const bool flipY = draw.flipY != (size.y < 0.0f);
  size = glm::abs(size);
  if (size.x <= 0.0f || size.y <= 0.0f || tileSize.x <= 0.0f || tileSize.y <= 0.0f) return;

  SDL_Texture* native = texture.Native();
  const SDL_Color color = ToSdl(draw.color);
  SDL_SetTextureColorMod(native, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(native, color.a);
  const auto flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (flipY ? SDL_FLIP_VERTICAL : 0));
  const float outputHeight = static_cast<float>(_outputSize.y);
  // SDL turns clockwise on its y-down screen; ours is counter-clockwise on a y-up one.
  const double sdlAngle = -static_cast<double>(draw.rotation);

  if (draw.mode == DrawMode::simple) {
    // SDL turns the quad about the pivot itself. Mirroring moves the pivot to the other side
    // of the quad, as SDL mirrors the pixels within it.
    const glm::vec2 onQuad{flipX ? 1.0f - pivot.x : pivot.x, flipY ? pivot.y : 1.0f - pivot.y};
    const SDL_FPoint centre{onQuad.x * size.x, onQuad.y * size.y};
    const SDL_FRect dst{draw.position.x - centre.x, outputHeight - draw.position.y - centre.y,
                        size.x, size.y};
    const SDL_Rect src = ToTexels(source.x, source.y, source.width, source.height);
    SDL_RenderCopyExF(_renderer, native, &src, &dst, sdlAngle, &centre, flip);
    return;
  }

  float cosA = 1.0f;
  float sinA = 0.0f;
  if (draw.rotation != 0.0f) {
    const float radians = glm::radians(draw.rotation);
    cosA = std::cos(radians);
    sinA = std::sin(radians);
  }
  // Places a tile given by its lower-left corner in the unmirrored quad frame, whose origin
  // is the pivot; mirroring moves the tile's centre to the other side of the pivot and SDL
  // mirrors its pixels.
  const auto emit = [&](glm::vec2 corner, glm::vec2 pieceSize, const SDL_Rect& src) {
    glm::vec2 centre = corner + pieceSize * 0.5f;
    if (flipX) centre.x = -centre.x;
    if (flipY) centre.y = -centre.y;
    const float x = draw.position.x + cosA * centre.x - sinA * centre.y;
    const float y = draw.position.y + sinA * centre.x + cosA * centre.y;
    const SDL_FRect dst{x - pieceSize.x * 0.5f, outputHeight - y - pieceSize.y * 0.5f, pieceSize.x,
                        pieceSize.y};
    SDL_RenderCopyExF(_renderer, native, &src, &dst, sdlAngle, nullptr, flip);
  };
  const glm::vec2 origin = -pivot * size;
  tileSize = BoundedTileSize(size, tileSize);
  // Tiles run from the quad's bottom-left; the last column and row show the left and bottom
  // part of the picture (the source's lower rows are its last ones in SDL's y-down order).
  // Float steps stop advancing past 2^24 tiles: the loops count their tiles as well.
  const int maxTiles = static_cast<int>(kMaxTiles);
  float v = 0.0f;
  for (int row = 0; row < maxTiles && v < size.y; ++row, v += tileSize.y) {
    const float h = std::min(tileSize.y, size.y - v);
    const float fy = h / tileSize.y;
    float u = 0.0f;
    for (int column = 0; column < maxTiles && u < size.x; ++column, u += tileSize.x) {
      const float w = std::min(tileSize.x, size.x - u);
      const float fx = w / tileSize.x;
      const SDL_Rect src = ToTexels(source.x, source.y + source.height * (1.0f - fy),
                                    source.width * fx, source.height * fy);
      emit(origin + glm::vec2{u, v}, {w, h}, src);
    }
  }
}

Texture RenderDevice::CreateTexture(glm::ivec2 size, bool streaming) {
  SDL_Texture* native = SDL_CreateTexture(
      _renderer, SDL_PIXELFORMAT_ARGB8888,
      streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, size.x, size.y);
  if (native == nullptr) {
    Log("cannot create a {}x{} texture: {}", size.x, size.y, SDL_GetError());
    return Texture();
  }
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(size.x) * size.y * 4, 0);
  SDL_UpdateTexture(native, nullptr, zeros.data(), size.x * 4);
  return Texture(native);
}

PixelBuffer RenderDevice::ReadPixels() const {
  const glm::ivec2 size = _outputSize;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
  // The read is relative to SDL's viewport, which stays the whole target (we clip instead).
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.x * 4) !=
      0) {
    Log("cannot read back the frame: {}", SDL_GetError());
    return PixelBuffer();
  }
  return PixelBuffer(size, std::move(rgba));
}

bool RenderDevice::SaveScreenshot(const std::string& file) const {
  return ReadPixels().SavePng(file);
}

void RenderDevice::Present() {
  if (_target.Empty()) {
    SDL_RenderPresent(_renderer);
  } else if (_window.Offscreen()) {
    SDL_RenderFlush(_renderer);
    // Nothing swaps buffers offscreen, and the GL driver (Mesa) keeps what every frame drawn
    // since its last finish needed, tens of kilobytes a frame: finish each frame.
    if (_glFinish != nullptr) _glFinish();
  } else {
    // Show the target in the window, letterboxed to keep its aspect.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    glm::ivec2 window{0, 0};
    SDL_GetRendererOutputSize(_renderer, &window.x, &window.y);
    const glm::vec2 target = _target.Size();
    const float fit = std::min(window.x / target.x, window.y / target.y);
    const SDL_FRect dst{(window.x - target.x * fit) * 0.5f, (window.y - target.y * fit) * 0.5f,
                        target.x * fit, target.y * fit};
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetTextureColorMod(_target.Native(), 255, 255, 255);
    SDL_SetTextureAlphaMod(_target.Native(), 255);
    SDL_SetTextureBlendMode(_target.Native(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(_renderer, _target.Native(), nullptr, &dst);
    SDL_RenderPresent(_renderer);
    SDL_SetRenderTarget(_renderer, _target.Native());
  }
  ++_frame;
  if (_frame % kSweepEvery == 0) _textures.Sweep(_frame, kIdleFrames);
  RefreshOutputSize();
}

void RenderDevice::ReleaseTextures() {
  _textures.Clear();
  _fonts->ReleaseTextures();
}

}  // namespace engine
