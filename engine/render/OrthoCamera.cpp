/*
 * Maps between world units and target pixels with one scale for both axes. PixelRect clamps the
 * viewport, PixelsPerUnit divides its height by the visible world height, and the conversions
 * build on both. Nothing is cached, so a setter takes effect at the next call.
 */
#include "engine/render/OrthoCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

void OrthoCamera::SetOrthographicSize(float size) {
  if (size > 0.0f) _orthographicSize = size;
}

Rect OrthoCamera::PixelRect() const {
  // The edges are clamped, not the width: x -0.25 with width 0.75 leaves 0 to 0.5, or 375 pixels
  // of a 750 target.
  const float x0 = std::clamp(_viewport.x, 0.0f, 1.0f);
  const float y0 = std::clamp(_viewport.y, 0.0f, 1.0f);
  const float x1 = std::clamp(_viewport.Right(), 0.0f, 1.0f);
  const float y1 = std::clamp(_viewport.Top(), 0.0f, 1.0f);
  const glm::vec2 target = _targetSize;
  return {x0 * target.x, y0 * target.y, std::max(0.0f, x1 - x0) * target.x,
          std::max(0.0f, y1 - y0) * target.y};
}

// The default camera gives 1350 / (2 * 5) = 135. The setter refuses sizes of 0 or less, so the
// divisor stays positive.
float OrthoCamera::PixelsPerUnit() const { return PixelRect().height / (2.0f * _orthographicSize); }

float OrthoCamera::Aspect() const {
  const Rect pixels = PixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 0.0f;
}

Rect OrthoCamera::VisibleWorldRect() const {
  const float halfHeight = _orthographicSize;
  const float halfWidth = halfHeight * Aspect();
  return {_position.x - halfWidth, _position.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

glm::vec3 OrthoCamera::WorldToScreenPoint(glm::vec3 world) const {
  const Rect pixels = PixelRect();
  const float scale = PixelsPerUnit();
  return {pixels.x + pixels.width * 0.5f + (world.x - _position.x) * scale,
          pixels.y + pixels.height * 0.5f + (world.y - _position.y) * scale, world.z - _position.z};
}

glm::vec3 OrthoCamera::ScreenToWorldPoint(glm::vec3 screen) const {
  const Rect pixels = PixelRect();
  const float scale = PixelsPerUnit();
  // An empty viewport has scale 0, and dividing by it would give no usable point; the camera's own
  // x and y are returned instead.
  if (!(scale > 0.0f)) return {_position.x, _position.y, _position.z + screen.z};
  return {_position.x + (screen.x - pixels.x - pixels.width * 0.5f) / scale,
          _position.y + (screen.y - pixels.y - pixels.height * 0.5f) / scale,
          _position.z + screen.z};
}

SpriteDraw OrthoCamera::ToScreen(const glm::mat4& localToWorld, glm::vec2 size,
                                 glm::vec2 tileSize) const {
  // The first two matrix columns are the node's local axes in world space, and their lengths are
  // its scale.
  glm::vec2 axisX{localToWorld[0]};
  const glm::vec2 axisY{localToWorld[1]};
  float scaleX = glm::length(axisX);
  const float scaleY = glm::length(axisY);
  // A mirroring matrix is read as a mirrored x axis, so an unturned node with scale
  // (-1, 1) gives rotation 0 and a negative width.
  if (axisX.x * axisY.y - axisX.y * axisY.x < 0.0f) {
    axisX = -axisX;
    scaleX = -scaleX;
  }
  const float pixelsPerUnit = PixelsPerUnit();
  SpriteDraw draw;
  draw.position = glm::vec2(WorldToScreenPoint(glm::vec3(localToWorld[3])));
  draw.rotation = glm::degrees(std::atan2(axisX.y, axisX.x));
  draw.size = size * glm::vec2{scaleX, scaleY} * pixelsPerUnit;
  draw.tileSize = glm::abs(tileSize * glm::vec2{scaleX, scaleY}) * pixelsPerUnit;
  return draw;
}

}  // namespace engine
