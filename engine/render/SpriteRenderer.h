#pragma once
// Stand-in for the sprite renderer of the render components, kept to the interface they
// promise (sprite, colour, mirroring, draw mode, drawn size) so stage play builds and runs
// headless before they land; it draws nothing. Replaced by the real component on merge.
#include <glm/vec2.hpp>

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/EnumName.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// simple: the sprite at its own size (or stretched to `size`); tiled: repeated over `size`.
VT_ENUM(SpriteDrawMode, int32_t, simple, tiled)

class SpriteRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& t) {
    DescribeRenderer(t);
    t.Setter<std::shared_ptr<const Sprite>>("sprite", &SpriteRenderer::sprite)
        .Setter<Color>("color", &SpriteRenderer::color)
        .Setter<bool>("flipX", &SpriteRenderer::flipX)
        .Setter<bool>("flipY", &SpriteRenderer::flipY)
        .Setter<SpriteDrawMode>("drawMode", &SpriteRenderer::drawMode)
        .Setter<glm::vec2>("size", &SpriteRenderer::size);
  }

  const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
  void sprite(std::shared_ptr<const Sprite> v) { _sprite = std::move(v); }
  Color color() const { return _color; }
  void color(Color v) { _color = v; }
  bool flipX() const { return _flipX; }
  void flipX(bool v) { _flipX = v; }
  bool flipY() const { return _flipY; }
  void flipY(bool v) { _flipY = v; }
  SpriteDrawMode drawMode() const { return _drawMode; }
  void drawMode(SpriteDrawMode v) { _drawMode = v; }
  // Drawn size in world units; (0, 0) draws the sprite at its own size.
  glm::vec2 size() const { return _size; }
  void size(glm::vec2 v) { _size = v; }

 private:
  std::shared_ptr<const Sprite> _sprite;
  Color _color;
  bool _flipX = false;
  bool _flipY = false;
  SpriteDrawMode _drawMode = SpriteDrawMode::simple;
  glm::vec2 _size{0, 0};
};

}  // namespace engine
