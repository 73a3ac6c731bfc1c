#pragma once
// Ticks into the attempt under way, as runs count them: from the stage's begin, leaving out
// the ticks in which game time stood still (a pause, a video), which change nothing of play
// and which a replay does not have. Stepped once a tick, after the tick's updates.
#include <cstdint>

#include "engine/time/Time.h"
#include "game/runs/RunStamp.h"

namespace game {

class AttemptClock {
 public:
  void Begin() {
    _begin = RunStamp::CurrentTick();
    _still = 0;
  }
  // Counts the tick as a still one when game time did not run in it.
  void Step() {
    if (engine::Time::timeScale() == 0 || engine::Time::held()) ++_still;
  }
  bool still() const { return engine::Time::timeScale() == 0 || engine::Time::held(); }
  uint64_t tick() const { return RunStamp::CurrentTick() - _begin - _still; }

 private:
  uint64_t _begin = 0;
  uint64_t _still = 0;
};

}  // namespace game
