#pragma once
// Draws one sprite at its node: tinted by a colour (alpha blends), optionally mirrored, at the
// sprite's own world size or stretched or tiled to a given size (a rope, a long board). The
// sprite is shared with the resource cache; the renderer owns nothing else.
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/EnumName.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

// Template names of DrawMode ("simple", "tiled").
inline const EnumTable& EnumTableOf(DrawMode) {
  static const EnumTable table("simple, tiled");
  return table;
}

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
  // Null or an empty sprite draws nothing.
  void sprite(std::shared_ptr<const Sprite> v) { _sprite = std::move(v); }
  Color color() const { return _color; }
  void color(Color v) { _color = v; }
  bool flipX() const { return _flipX; }
  void flipX(bool v) { _flipX = v; }
  bool flipY() const { return _flipY; }
  void flipY(bool v) { _flipY = v; }
  DrawMode drawMode() const { return _drawMode; }
  void drawMode(DrawMode v) { _drawMode = v; }
  // Drawn size in world units before the node's scale; (0, 0) is the sprite's own size.
  glm::vec2 size() const { return _size; }
  void size(glm::vec2 v) { _size = v; }
  // The size actually drawn (before the node's scale): size(), or the sprite's world size.
  glm::vec2 DrawnSize() const;

  void Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) override;

  static void Describe(TypeBuilder<SpriteRenderer>& t);

 private:
  std::shared_ptr<const Sprite> _sprite;
  Color _color;
  bool _flipX = false;
  bool _flipY = false;
  DrawMode _drawMode = DrawMode::simple;
  glm::vec2 _size{0.0f, 0.0f};
};

}  // namespace engine
