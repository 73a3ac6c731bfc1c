/*
 * Moves the camera after a target body, from StartFollow until StopFollow. Each LateUpdate asks
 * GetTargetPos where the camera should stand, and UpdatePos goes there in steps scaled by the
 * target's velocity. Normally only x follows; while _passing is set, y follows too and the view
 * can zoom in. Zooms are measured from _orgSize, and Init must have run before LateUpdate moves
 * anything.
 */
#include "game/stage/CameraFollow.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/progress/Options.h"

namespace game {

void CameraFollow::Awake() {
  _camera = GetComponent<engine::Camera>();
  if (_camera) _orgSize = _camera->orthographicSize();
  _calm = Options::calmMotion();
  EvtCenter::On(Evt::settingChg, this, &CameraFollow::OnSettingChg);
}

void CameraFollow::OnDestroy() {
  EvtCenter::Off(Evt::settingChg, this, &CameraFollow::OnSettingChg);
}

void CameraFollow::OnSettingChg(const EvtArgs& paras) {
  if (Options::Changed(paras, DBKey::calmMotion)) _calm = Options::calmMotion();
}

// Keeps the zoom of the moment: with an unzoomed size of 5 and a current size of 4, a new size of
// 6 gives 4.8.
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
  _lastMove = glm::vec2(0);
  if (_target && _camera) node()->position(GetTargetPos());
  node()->SnapDrawnPose();
}

void CameraFollow::StopFollow(engine::Node* pos) {
  _target.reset();
  _lastMove = glm::vec2(0);
  const glm::vec3 at = node()->position();
  node()->position({pos ? pos->position().x : at.x, 0, at.z});
}

// Needs both _target and _camera, which the callers check. With a width of 1000 and both edges at
// 0.3, the hero is held at column 300 when moving right or standing, and at 700 when moving left.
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
    // With a step of 0.24, a gap of 1 moves 0.24, a gap of 0.1 moves 0.1, and a gap of -0.5 moves
    // the full -0.5.
    return stepPart >= 0 ? std::min(stepPart, gap) : std::max(stepPart, gap);
  };
  const bool calm = _calm;
  glm::vec2 moved{0};
  if (_passing) {
    step *= 5 / setting.passTimeScale;
    moved.y = move(step.y, want.y - at.y);
    // Calm motion goes halfway from the last move to the new one: 0.2 before and 0.4 wanted gives
    // 0.3.
    if (calm) moved.y = _lastMove.y + (moved.y - _lastMove.y) * 0.5f;
    at.y += moved.y;
    node()->position(at);
    const float size = _camera->orthographicSize();
    // Shrinks by a tenth of _orgSize per frame, whatever the frame time, so the last step can pass
    // the limit: a passCameraScale of 1.6 sets it at 0.625, and the zoom ends near 0.6.
    if (!calm && _orgSize > 0 && size / _orgSize > 1 / setting.passCameraScale)
      _camera->orthographicSize(size - 0.1f * _orgSize);
  }
  moved.x = move(step.x, want.x - at.x);
  if (calm) moved.x = _lastMove.x + (moved.x - _lastMove.x) * 0.5f;
  _lastMove = moved;
  at.x += moved.x;
  node()->position(at);
}

void CameraFollow::Zoom(float zoom) {
  if (_camera && _orgSize > 0) _camera->orthographicSize(_orgSize * zoom);
}

}  // namespace game
