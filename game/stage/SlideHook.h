#pragma once
// A hook that slides to and fro along a straight track: `_travel` units either side of where
// the stage placed it, along the direction `_angle` degrees above the x axis, once there and
// back every `_period` seconds, starting `_phase` of a period into the motion (0: at the
// centre, heading along the direction). Its body is kinematic: every frame it gets the
// velocity that brings it where the motion puts it after the next physics step, so the
// hero's rope joint is carried with it. Its clock counts the physics world's fixed steps
// since Init or Reset, never a real clock, so a run with the same steps moves it the same way.
// Sits beside a Hook on a node of the hook root, which the stage loader sets up.
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace game {

class SlideHook : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SlideHook>& t) {
    t.Field("_travel", &SlideHook::_travel)
        .Field("_period", &SlideHook::_period)
        .Field("_phase", &SlideHook::_phase)
        .Field("_angle", &SlideHook::_angle);
  }

  // Takes the node's position as the track's centre (the first time) and puts the hook at
  // its start.
  void Init();
  // Back to the start of the motion, at rest until the next frame.
  void Reset();
  // Where the motion puts the hook `seconds` into it.
  glm::vec2 At(double seconds) const;
  glm::vec2 centre() const { return _centre; }

  void Update() override;

  float _travel = 1;
  float _period = 4;
  float _phase = 0;
  float _angle = 0;

 private:
  glm::vec2 _centre{0};
  uint64_t _firstStep = 0;
  bool _ready = false;
};

}  // namespace game
