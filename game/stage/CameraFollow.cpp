#include "game/stage/CameraFollow.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/core/InForce.h"

namespace game {

void CameraFollow::Awake() {
  _camera = GetComponent<engine::Camera>();
  if (_camera) _orgSize = _camera->orthographicSize();
}

void CameraFollow::unzoomedSize(float size) {
  if (size <= 0) return;
  if (_camera) {
    const float zoom = _orgSize > 0 ? _camera->orthographicSize() / _orgSize : 1;
    _camera->orthographicSize(size * zoom);
  }
  _orgSize = size;
}

void CameraFollow::Init() {
  const Setting& setting = SettingInForce();
  _adjust = setting.cameraSpeedAdjust;
  _leftEdge = setting.leftEdge;
  _rightEdge = setting.rightEdge;
  _inited = true;
}

void CameraFollow::StartFollow(engine::Component* target) {
  _target =
      target && target->node() ? target->node()->GetComponent<engine::Rigidbody2D>() : nullptr;
  // Unzoomed first, so the column is found at the size the play is seen at (also right
  // after a pass zoomed in).
  Zoom(1);
  if (_target && _camera) node()->position(GetTargetPos());
}

void CameraFollow::StopFollow(engine::Node* pos) {
  _target.reset();
  const glm::vec3 at = node()->position();
  node()->position({pos ? pos->position().x : at.x, 0, at.z});
}

glm::vec3 CameraFollow::GetTargetPos() const {
  const glm::vec3 target = _target->node()->position();
  const glm::vec3 screen = _camera->WorldToScreenPoint(target);
  if (_passing) return target;
  const float width = static_cast<float>(_camera->pixelWidth());
  const float column = _target->velocity().x < 0 ? (1 - _rightEdge) * width : _leftEdge * width;
  const glm::vec3 anchor = _camera->ScreenToWorldPoint({column, screen.y, screen.z});
  return node()->position() + (target - anchor);
}

void CameraFollow::LateUpdate() {
  if (_inited && _target && _camera) UpdatePos();
}

void CameraFollow::UpdatePos() {
  const Setting& setting = SettingInForce();
  const glm::vec3 want = GetTargetPos();
  glm::vec2 step = _target->velocity() * (engine::Time::deltaTime() * _adjust);
  glm::vec3 at = node()->position();
  // Chosen by the sign of the hero's velocity, not by the side the target lies on: ahead,
  // the camera moves at most one step; behind, it reaches the target at once.
  auto move = [](float stepPart, float gap) {
    return stepPart >= 0 ? std::min(stepPart, gap) : std::max(stepPart, gap);
  };
  if (_passing) {
    step *= 5 / setting.passTimeScale;
    at.y += move(step.y, want.y - at.y);
    node()->position(at);
    const float size = _camera->orthographicSize();
    if (_orgSize > 0 && size / _orgSize > 1 / setting.passCameraScale)
      _camera->orthographicSize(size - 0.1f * _orgSize);
  }
  at.x += move(step.x, want.x - at.x);
  node()->position(at);
}

void CameraFollow::Zoom(float zoom) {
  if (_camera && _orgSize > 0) _camera->orthographicSize(_orgSize * zoom);
}

}  // namespace game
