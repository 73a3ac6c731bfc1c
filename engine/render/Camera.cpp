#include "engine/render/Camera.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Camera* Camera::main() {
  Camera* first = nullptr;
  Scene::Current().ForEachActiveComponent([&first](Component& c) {
    auto* camera = dynamic_cast<Camera*>(&c);
    if (!camera) return;
    if (!first || (camera->_main && !first->_main)) first = camera;
  });
  return first;
}

const OrthoCamera& Camera::Placed() const {
  if (node()) _ortho.SetPosition(node()->position());
  return _ortho;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return Placed().WorldToScreenPoint(world); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return Placed().ScreenToWorldPoint(screen); }

}  // namespace engine
