/*
 * Converts points between screen pixels and a rectangle's local space by way of world space, on
 * the plane at the node's world z. Without a camera, screen and world x and y are taken as the
 * same numbers.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The world point under a screen point on the plane of `node`.
glm::vec3 ScreenToWorld(const Node* node, glm::vec2 screen, const Camera* camera) {
  const float planeZ = node->position().z;
  if (!camera) return {screen, planeZ};
  // The camera wants a distance along z, not a world z: a plane at 10 seen from a camera at -10
  // gives 20.
  const float depth = planeZ - camera->ortho().Position().z;
  return camera->ScreenToWorldPoint(glm::vec3(screen, depth));
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screen,
                                                              const Camera* camera,
                                                              glm::vec2& local) {
  const Node* node = rect ? rect->node() : nullptr;
  if (!node) return false;
  // Local z is dropped, so the result is a point in the rectangle's own plane.
  local = glm::vec2(node->InverseTransformPoint(ScreenToWorld(node, screen, camera)));
  return true;
}

glm::vec2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform* rect, glm::vec2 local,
                                                        const Camera* camera) {
  const Node* node = rect ? rect->node() : nullptr;
  // Without a node the point comes back unchanged, and the caller gets no sign of it.
  if (!node) return local;
  return WorldToScreenPoint(camera, node->TransformPoint(glm::vec3(local, 0.0f)));
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, glm::vec3 world) {
  if (!camera) return glm::vec2(world);
  return glm::vec2(camera->WorldToScreenPoint(world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                                        const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  return rect->rect().Contains(local.x, local.y);
}

}  // namespace engine
