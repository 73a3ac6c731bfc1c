/*
 * Holds at most one shared stage for the whole process and keeps its best stars in the preference
 * store, under a key built from its hash.
 */
#include "game/stage/SharedPlay.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/prefs/PrefStore.h"

namespace game {
namespace {

std::optional<SharedStage>& InUse() {
  static std::optional<SharedStage> stage;
  return stage;
}

constexpr float kTicksPerSecond = 60;

}  // namespace

void SharedPlay::Use(SharedStage stage) { InUse() = std::move(stage); }

void SharedPlay::Clear() { InUse().reset(); }

// The pointer goes stale at Clear, so don't keep it across one.
const SharedStage* SharedPlay::Current() { return InUse() ? &*InUse() : nullptr; }

StageStars SharedPlay::CountStars(const SharedStage& stage, float time, uint32_t rescueNum,
                                  uint32_t allRescueNum) {
  StageStars stars;
  stars.rescue = rescueNum >= allRescueNum;
  const uint32_t best = stage.proof.bestTicks;
  // 130 ticks are 2.17 s, rounded up to 3: a time of 3.9 counts as 3 and earns the star, 4.0 does
  // not.
  stars.time =
      best > 0 && std::floor(time) <= std::ceil(static_cast<float>(best) / kTicksPerSecond);
  return stars;
}

std::string SharedPlay::StarsKey(uint32_t hash) { return fmt::format("sharedStar.{:08x}", hash); }

uint32_t SharedPlay::BestStars(uint32_t hash) {
  const int32_t stars = engine::PrefStore::Main().GetInt(StarsKey(hash), 0);
  // A stored value outside 1 to 3 reads as no stars.
  return stars > 0 && stars <= 3 ? static_cast<uint32_t>(stars) : 0;
}

void SharedPlay::StoreStars(uint32_t hash, uint32_t stars) {
  if (stars > BestStars(hash))
    engine::PrefStore::Main().SetInt(StarsKey(hash), static_cast<int32_t>(stars));
}

}  // namespace game
