#pragma once
// The camera that follows the hero. Placeholder with the operations the stage referee
// calls; the camera follow replaces it (StartFollow then takes the hero's rigid body).
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  void Init() {}
  void StartFollow(engine::Node* target) { _target = target; }
  void StopFollow(engine::Node* target) {
    if (_target == target) _target.reset();
  }
  // While passing the camera centres and zooms in on the hero.
  void passing(bool v) { _passing = v; }
  bool passing() const { return _passing; }
  engine::Node* target() const { return _target.get(); }

 private:
  engine::Ref<engine::Node> _target;
  bool _passing = false;
};

}  // namespace game
