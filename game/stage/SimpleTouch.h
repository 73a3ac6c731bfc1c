#pragma once
// Turns the pointer into three callbacks for play: a press began, the pointer moved while
// pressed, the press ended. One pointer only: the primary mouse button, else the first
// finger. A press the UI took (it landed on a button) never reaches play. Positions are
// world points through the main camera (z is the camera's plane). A self-creating
// singleton on "singletones" that lives for the whole run; listeners are never removed.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/input/Touch.h"
#include "game/core/InstMonoSingleton.h"

namespace game {

class SimpleTouch : public InstMonoSingleton<SimpleTouch> {
 public:
  using PosHandler = std::function<void(glm::vec3 pos)>;
  using MoveHandler = std::function<void(glm::vec3 previous, glm::vec3 current, glm::vec3 delta)>;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // What the pointer shows on this frame, as the platform reports it.
  struct Pointer {
    bool mouseHeld = false;  // primary button
    glm::vec3 mousePos{0};   // screen pixels
    int touchCount = 0;
    engine::Touch firstTouch;
  };

 protected:
  // The engine's input; a test twin may report what the engine never does (a stationary
  // first touch with the button not held).
  virtual Pointer ReadPointer() const;

 private:
  bool Touching() const;
  glm::vec3 TouchPos() const;

  glm::vec3 _lastTouchPos{0};
  bool _touching = false;

 public:
  std::vector<PosHandler> onTouchBegin;
  std::vector<PosHandler> onTouchEnd;
  std::vector<MoveHandler> onTouchMove;
};

}  // namespace game
