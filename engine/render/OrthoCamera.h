#pragma once
// An orthographic camera's math, looking along +z at the world's xy plane: position, half the
// view height in world units, a normalised viewport rectangle on the target, background
// colour and a culling mask of node layers. Converts between world points and target pixels
// (origin bottom-left, y up); the target size is set by whoever renders. It draws nothing
// itself and knows no scene; the camera component wraps it.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

class OrthoCamera {
 public:
  glm::vec3 Position() const { return _position; }
  void SetPosition(glm::vec3 position) { _position = position; }
  // Half the visible height in world units.
  float OrthographicSize() const { return _orthographicSize; }
  // Sizes of 0 or less are refused (kept as they were): they have no picture.
  void SetOrthographicSize(float size);
  // Normalised: (0, 0, 1, 1) is the whole target. Kept as set; conversions use it clamped to
  // the target, as a rectangle outside 0..1 has no pixels to show.
  const Rect& Viewport() const { return _viewport; }
  void SetViewport(const Rect& viewport) { _viewport = viewport; }
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }
  // Bit n set: nodes of layer n are drawn.
  std::uint32_t CullingMask() const { return _cullingMask; }
  void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((_cullingMask >> layer) & 1u); }
  glm::ivec2 TargetSize() const { return _targetSize; }
  void SetTargetSize(glm::ivec2 size) { _targetSize = size; }

  // The viewport in target pixels.
  Rect PixelRect() const;
  // Target pixels per world unit.
  float PixelsPerUnit() const;
  // Viewport width over height.
  float Aspect() const;
  // The world rectangle the viewport shows.
  Rect VisibleWorldRect() const;

  // (pixel x, pixel y, depth): depth is the distance in front of the camera, world z - camera z.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

  // Projects a quad placed by a node's local-to-world matrix (z rotation, scale, mirroring)
  // whose local size (and tile size) is given in world units. Fills position, signed size
  // (a mirrored node gives a negative x), rotation and tile size; the rest is left default.
  SpriteDraw ToScreen(const glm::mat4& localToWorld, glm::vec2 size,
                      glm::vec2 tileSize = {0.0f, 0.0f}) const;

 private:
  glm::vec3 _position{0.0f, 0.0f, -10.0f};
  float _orthographicSize = 5.0f;
  Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
  Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  std::uint32_t _cullingMask = ~0u;
  glm::ivec2 _targetSize{750, 1350};
};

}  // namespace engine
