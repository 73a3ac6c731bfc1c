#include "game/stage/SimpleTouch.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace game {

void SimpleTouch::OnEnable() {
  _touching = false;
  _lastTouchPos = glm::vec3(0);
}

void SimpleTouch::OnDisable() {
  _touching = false;
  _lastTouchPos = glm::vec3(0);
}

SimpleTouch::Pointer SimpleTouch::ReadPointer() const {
  Pointer p;
  // A press on a UI button belongs to the UI for its whole length.
  if (engine::Input::pointerCapturedByUi()) return p;
  p.mouseHeld = engine::Input::GetMouseButton(0);
  p.mousePos = engine::Input::mousePosition();
  p.touchCount = engine::Input::touchCount();
  if (p.touchCount > 0) p.firstTouch = engine::Input::GetTouch(0);
  return p;
}

bool SimpleTouch::Touching() const {
  const Pointer p = ReadPointer();
  if (p.mouseHeld) return true;
  if (p.touchCount <= 0) return false;
  const engine::TouchPhase phase = p.firstTouch.phase;
  return phase == engine::TouchPhase::began || phase == engine::TouchPhase::moved;
}

glm::vec3 SimpleTouch::TouchPos() const {
  const Pointer p = ReadPointer();
  glm::vec3 screen{0};
  if (p.mouseHeld) {
    screen = {p.mousePos.x, p.mousePos.y, 0};
  } else if (p.touchCount > 0) {
    screen = {p.firstTouch.position.x, p.firstTouch.position.y, 0};
  }
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void SimpleTouch::Update() {
  // While game time stands still (a pause, a video) play hears nothing: a press held or let
  // go meanwhile counts when the game runs again.
  if (engine::Time::timeScale() == 0) return;
  const bool pressed = Touching();
  if (pressed && !_touching) {
    _touching = true;
    const glm::vec3 pos = TouchPos();
    _lastTouchPos = pos;
    // A copy: a listener may add listeners.
    for (const PosHandler& h : std::vector<PosHandler>(onTouchBegin)) h(pos);
  } else if (pressed) {
    const glm::vec3 pos = TouchPos();
    if (!onTouchMove.empty()) {
      const glm::vec3 delta = pos - _lastTouchPos;
      for (const MoveHandler& h : std::vector<MoveHandler>(onTouchMove))
        h(_lastTouchPos, pos, delta);
    }
    _lastTouchPos = pos;
  } else if (_touching) {
    _touching = false;
    for (const PosHandler& h : std::vector<PosHandler>(onTouchEnd)) h(_lastTouchPos);
    _lastTouchPos = glm::vec3(0);
  }
}

}  // namespace game
