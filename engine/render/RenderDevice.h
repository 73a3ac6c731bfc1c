#pragma once
// The low-level drawing device: an SDL_Renderer (OpenGL, batched; the software renderer only
// when GL cannot start) on a Window, drawing either to the window or to an offscreen render
// target of a chosen size. It owns the textures made from sprite images and the font cache.
// Coordinates are target pixels with the origin at the bottom left and y up; SDL's y is
// flipped here and nowhere else. It knows no scene: callers hand it finished quads.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;

namespace engine {

class FontCache;
class Window;

class RenderDevice {
 public:
  struct Options {
    glm::ivec2 targetSize{0, 0};  // pixels of an offscreen render target; (0, 0) draws to the
                                  // window's drawable area
    bool vsync = false;           // wait for the display at Present (windowed play)
    std::string driver;           // SDL render driver; empty: "opengl", then "opengles2";
                                  // the software one when these cannot start
  };

  // Throws std::runtime_error with a one-line reason when no renderer at all can be made.
  RenderDevice(Window& window, const Options& options);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Name of the SDL render driver in use ("opengl", "opengles2" or "software").
  const std::string& DriverName() const { return _driverName; }
  // Pixels of the frame being drawn: the target size, or the window's drawable size as of
  // the last Present.
  glm::ivec2 OutputSize() const { return _outputSize; }
  // Frames presented so far.
  std::uint64_t Frame() const { return _frame; }

  // Fills the whole target, ignoring the viewport.
  void Clear(Color color);
  // Fills a rectangle (no blending), e.g. a camera's viewport with its background colour.
  void FillRect(const Rect& pixels, Color color);
  // Later draws are clipped to this rectangle; coordinates stay those of the whole target.
  void SetViewport(const Rect& pixels);
  void ResetViewport();

  // Draws a sprite; an empty sprite or one whose image fails to rasterise draws nothing.
  void DrawSprite(const Sprite& sprite, const SpriteDraw& draw);
  // Draws part of a texture. `source` is in texture pixels, y up from its bottom-left corner;
  // `pivot` is a fraction of the quad; `draw.size` (0, 0) means the source's size.
  void DrawTexture(const Texture& texture, const Rect& source, const SpriteDraw& draw,
                   glm::vec2 pivot = {0.5f, 0.5f});

  // An empty (transparent) texture of this device, for atlases; streaming textures can be
  // updated every frame.
  Texture CreateTexture(glm::ivec2 size, bool streaming = false);
  FontCache& Fonts() { return *_fonts; }

  // The target's pixels as drawn so far this frame. For a window (no target) read before
  // Present: presenting leaves the back buffer undefined.
  PixelBuffer ReadPixels() const;
  // ReadPixels written as PNG; false, with a log line, when it cannot.
  bool SaveScreenshot(const std::string& file) const;

  // Shows the frame (a target is scaled into a visible window, aspect kept), and every few
  // hundred frames drops sprite textures that went unused.
  void Present();
  // Forgets every texture made from images and glyphs (after a lost GPU context); they are
  // made again when next drawn.
  void ReleaseTextures();

  // Sprite textures made so far (SVG rasterisations and bitmap uploads) and held now.
  std::size_t SpriteTexturesMade() const { return _textures.Made(); }
  std::size_t SpriteTexturesHeld() const { return _textures.Size(); }
  SDL_Renderer* Native() const { return _renderer; }

 private:
  // Draws one quad, tiled or not; `source` is in SDL's texture coordinates (y down).
  void DrawQuad(const Texture& texture, const Rect& source, glm::vec2 size, glm::vec2 tileSize,
                const SpriteDraw& draw, glm::vec2 pivot);
  void RefreshOutputSize();

  Window& _window;
  SDL_Renderer* _renderer = nullptr;
  std::string _driverName;
  Texture _target;
  glm::ivec2 _outputSize{0, 0};
  std::uint64_t _frame = 0;
  void (*_glFinish)() = nullptr;  // GL drivers only
  TextureCache _textures{nullptr};
  std::unique_ptr<FontCache> _fonts;
};

}  // namespace engine
