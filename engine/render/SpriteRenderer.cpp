#include "engine/render/SpriteRenderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/OrthoCamera.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// False when the quad lies wholly outside the camera's viewport: a circle about the pivot
// that holds every corner, however the quad is turned or mirrored, misses the viewport.
bool OnTarget(const OrthoCamera& camera, const SpriteDraw& draw, glm::vec2 pivot) {
  const glm::vec2 reach = glm::abs(draw.size) * glm::max(pivot, glm::vec2(1.0f) - pivot);
  const float radius = glm::length(reach);
  const Rect view = camera.PixelRect();
  return draw.position.x + radius >= view.x && draw.position.x - radius <= view.Right() &&
         draw.position.y + radius >= view.y && draw.position.y - radius <= view.Top();
}

}  // namespace

glm::vec2 SpriteRenderer::DrawnSize() const {
  if (_size != glm::vec2(0.0f)) return _size;
  return _sprite ? _sprite->WorldSize() : glm::vec2(0.0f);
}

void SpriteRenderer::Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) {
  if (!_sprite || _sprite->Empty()) return;
  const glm::vec2 size = DrawnSize();
  // Tiles repeat at the sprite's own world size, scaled with the node like the quad.
  const glm::vec2 tile = _drawMode == DrawMode::tiled ? _sprite->WorldSize() : glm::vec2(0.0f);
  SpriteDraw draw = camera.ToScreen(node()->drawnToWorld(), size, tile);
  // A node scaled to nothing (a pop-in's first frame) has no area; a zero size would
  // otherwise read as "the sprite's own size" further down.
  if (draw.size.x == 0.0f || draw.size.y == 0.0f) return;
  if (!OnTarget(camera, draw, _sprite->Pivot())) return;
  draw.flipX = _flipX;
  draw.flipY = _flipY;
  draw.color = _color;
  draw.mode = _drawMode;
  list.AddSprite(key, *_sprite, draw);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  DescribeRenderer(t);
  t.Field("sprite", &SpriteRenderer::_sprite)
      .Field("color", &SpriteRenderer::_color)
      .Field("flipX", &SpriteRenderer::_flipX)
      .Field("flipY", &SpriteRenderer::_flipY)
      .Field("drawMode", &SpriteRenderer::_drawMode)
      .Field("size", &SpriteRenderer::_size, FieldBound::extent);
}

}  // namespace engine
