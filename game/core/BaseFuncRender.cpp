// The scene helpers of BaseFunc that measure sprites and the screen.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/BaseFunc.h"

namespace game {

glm::vec2 BaseFunc::GetSpriteSize(engine::Node* node) {
  if (node == nullptr) return {0.0f, 0.0f};
  const auto* renderer = node->GetComponent<engine::SpriteRenderer>();
  // The sprite is tested as well as the renderer, since a renderer may have none set.
  if (renderer == nullptr || !renderer->sprite()) return {0.0f, 0.0f};
  return renderer->sprite()->WorldSize();
}

glm::vec2 BaseFunc::GetSpriteSize(engine::Component* component) {
  return GetSpriteSize(component != nullptr ? component->node() : nullptr);
}

glm::vec3 BaseFunc::ScreenTopPos(engine::Node* node, engine::Camera* camera, float delta) {
  if (node == nullptr) return {0.0f, 0.0f, 0.0f};
  if (camera == nullptr) camera = engine::Camera::main();
  glm::vec3 top = node->position();
  if (camera != nullptr) {
    // Only the screen y is replaced, by the camera's pixel height. Keeping x and the depth z of
    // the node's own projection makes the way back land above the node at the same depth.
    const glm::vec3 screen = camera->WorldToScreenPoint(top);
    top =
        camera->ScreenToWorldPoint({screen.x, static_cast<float>(camera->pixelHeight()), screen.z});
  }
  // Added after the conversion, so delta is in world units, not pixels, with or without a camera.
  top.y += delta;
  return top;
}

glm::vec3 BaseFunc::ScreenTopPos(engine::Component* component, engine::Camera* camera,
                                 float delta) {
  return ScreenTopPos(component != nullptr ? component->node() : nullptr, camera, delta);
}

}  // namespace game
