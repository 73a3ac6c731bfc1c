/*
 * Clips a sprite's rectangle to its image once, at construction, and derives its world size from
 * the clipped result.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

Sprite::Sprite(std::shared_ptr<const SpriteImage> image, Rect rect, float pixelsPerUnit,
               glm::vec2 pivot, std::string name)
    : _image(std::move(image)),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit),
      _pivot(pivot),
      _name(std::move(name)) {
  // The scale was already forced positive above, so WorldSize never divides by zero.
  if (_image == nullptr) return;
  const glm::vec2 size = _image->Size();
  const float x0 = std::clamp(rect.x, 0.0f, size.x);
  const float y0 = std::clamp(rect.y, 0.0f, size.y);
  // Using x0 as the lower bound keeps the width from going negative: x -10, width 30 on a
  // 100-pixel image gives 0 to 20.
  const float x1 = std::clamp(rect.x + rect.width, x0, size.x);
  const float y1 = std::clamp(rect.y + rect.height, y0, size.y);
  _rect = {x0, y0, x1 - x0, y1 - y0};
}

// The image is copied, not moved, because the rect argument reads it too and argument order is
// unspecified.
Sprite::Sprite(std::shared_ptr<const SpriteImage> image, float pixelsPerUnit, glm::vec2 pivot)
    : Sprite(image, image ? Rect{0, 0, float(image->Size().x), float(image->Size().y)} : Rect{},
             pixelsPerUnit, pivot) {}

void Sprite::SetBorder(glm::vec4 border) { _border = glm::max(border, glm::vec4(0.0f)); }

glm::vec2 Sprite::WorldSize() const {
  if (Empty()) return {0.0f, 0.0f};
  return glm::vec2{_rect.width, _rect.height} / _pixelsPerUnit;
}

}  // namespace engine
