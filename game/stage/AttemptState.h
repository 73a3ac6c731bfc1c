#pragma once
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// Where the referee's attempt stands; the stage clock runs in `playing` only.
//   idle          no attempt: before the first start, after a stage error, back home
//   playing       the hero is in play and the clock runs
//   interstitial  an interstitial between stage starts or after a failure is on screen
//   skipVideo     the rewarded video of the skip button is on screen (time scale 0)
//   paused        the pause panel holds the game (time scale 0)
//   passing       the celebration after the success line, until the result
//   result        the result panel, the hero frozen
VT_ENUM(AttemptState, uint8_t, idle, playing, interstitial, skipVideo, paused, passing, result)

}  // namespace game
