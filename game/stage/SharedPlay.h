#pragma once
// The shared stage being played (--stage, "Play a code"): while one is in use every stage
// load builds it in place of a stage file, and its pass counts its stars by its own proof and
// keeps the best under the code's hash, apart from the hundred stages' progress.
#include <cstdint>
#include <optional>
#include <string>

#include "game/progress/StageStars.h"
#include "game/stage/SharedStage.h"

namespace game {

class SharedPlay {
 public:
  static void Use(SharedStage stage);
  static void Clear();
  // The stage in use, or null.
  static const SharedStage* Current();

  // Finishing, every buddy rescued, and the whole seconds of `time` within the proof's best
  // time rounded up to a whole second (no time star when the code carries no best time).
  static StageStars CountStars(const SharedStage& stage, float time, uint32_t rescueNum,
                               uint32_t allRescueNum);
  // The best stars kept for the stage of this hash in the main store, 0 for none.
  static uint32_t BestStars(uint32_t hash);
  // Keeps `stars` when they beat the best kept.
  static void StoreStars(uint32_t hash, uint32_t stars);
  // The store's key of the stage's best stars.
  static std::string StarsKey(uint32_t hash);
};

}  // namespace game
