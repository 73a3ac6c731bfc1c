#pragma once
// The stage camera's follow: during play it slides sideways after the hero's body so that
// the hero keeps a fixed screen column with room ahead in its direction of flight (the
// height stays); in pass mode it centres on the hero in both axes and zooms in frame by
// frame. It knows nothing of stages: the stage tells it when to start, stop and pass. With
// the player's calm motion on it never zooms, and each frame's move changes by half as much
// as it would, so the camera eases into every change of speed.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class CameraFollow : public engine::Component {
 public:
  // Copies the follow settings; no following happens before.
  void Init();
  // Follows the rigid body on `target`'s node: the camera jumps to the follow position at
  // once and the zoom returns to the unzoomed size.
  void StartFollow(engine::Component* target);
  // Stops following; the camera goes to `pos`'s x (when given) and height 0.
  void StopFollow(engine::Node* pos);
  bool passing() const { return _passing; }
  // The body followed; null while standing still.
  engine::Rigidbody2D* target() const { return _target.get(); }
  void passing(bool v) { _passing = v; }
  // The orthographic size of the unzoomed view: taken from the camera on creation, replaced
  // when the view is fitted to the screen. A zoom under way keeps its factor.
  float unzoomedSize() const { return _orgSize; }
  void unzoomedSize(float size);

  void Awake() override;
  void OnDestroy() override;
  // The player's calm motion, read when it changes rather than every frame.
  void OnSettingChg(const EvtArgs& paras);
  // After the physics step, from the body's fresh position and velocity.
  void LateUpdate() override;

 private:
  friend struct CameraFollowTestAccess;
  glm::vec3 GetTargetPos() const;
  void UpdatePos();
  void Zoom(float zoom);

  engine::Ref<engine::Rigidbody2D> _target;
  float _leftEdge = 0.1f;
  float _rightEdge = 0.2f;
  float _adjust = 3;
  engine::Ref<engine::Camera> _camera;
  float _orgSize = 0;
  bool _passing = false;
  bool _inited = false;
  // The camera's move of the last frame, which calm motion eases from.
  glm::vec2 _lastMove{0};
  bool _calm = false;
};

}  // namespace game
