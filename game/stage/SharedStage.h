#pragma once
// A shared stage as the game plays it: the stage template a stage code decodes to, what its
// proof found, and the code's hash that names it. Made by StageCode; played through SharedPlay.
#include <cstdint>

#include "engine/core/Json.h"

namespace game {

// What the proof of a stage found: its best pass and how many frames each release of that
// pass may move and still pass. A built-in stage's proof is the stage checker's (0: not given).
struct StageProof {
  uint32_t bestTicks = 0;
  uint32_t marginFrames = 0;
};

struct SharedStage {
  engine::Json stage;  // the stage template, as a stage file holds it
  StageProof proof;
  uint32_t hash = 0;       // of the code's contents: the stage's name in records and run codes
  bool rehearsal = false;  // the editor's test play of a draft: no interstitial ads
};

}  // namespace game
