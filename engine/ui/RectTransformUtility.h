#pragma once
// Conversions between screen pixels (origin bottom-left, y up) and the local space of a
// RectTransform, seen through the camera of the rectangle's canvas: null for an overlay
// canvas, whose world units are screen pixels. Canvas::Of(node)->viewCamera() gives the one
// to pass.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The screen point in `rect`'s local space (its pivot at (0, 0)). False when there is no
  // rectangle.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                 const Camera* camera, glm::vec2& local);
  // The screen pixel a point of `rect`'s local space shows at.
  static glm::vec2 LocalPointToScreenPoint(const RectTransform* rect, glm::vec2 local,
                                           const Camera* camera);
  static glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world);
  // Whether the screen point falls inside the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                           const Camera* camera);
};

}  // namespace engine
