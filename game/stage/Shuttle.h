#pragma once
// A stage piece that travels to and fro along a straight track: `_travel` units either side
// of where the stage placed it, along the direction `_angle` degrees above the x axis, once
// there and back every `_period` seconds, starting `_phase` of a period into the motion (0:
// at the centre, heading along the direction). Its body is kinematic: every frame it gets
// the velocity that brings it where the motion puts it after the next physics step, so
// whatever hangs from it or stands on it is carried along. Its clock counts the physics
// world's fixed steps since Init or Reset, never a real clock, so a run with the same steps
// moves it the same way. On a board it makes a moving board; SlideHook is the same on a hook.
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace game {

class Shuttle : public engine::Component {
 public:
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_travel", &Shuttle::_travel)
        .Field("_period", &Shuttle::_period)
        .Field("_phase", &Shuttle::_phase)
        .Field("_angle", &Shuttle::_angle);
  }
  static void Describe(engine::TypeBuilder<Shuttle>& t) { DescribeFields(t); }

  // Takes the node's position as the track's centre (the first time) and puts the piece at
  // its start.
  void Init();
  // Back to the start of the motion, at rest until the next frame.
  void Reset();
  // Where the motion puts the piece `seconds` into it.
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
