#pragma once
// The rank table asset: rival rows in descending order of stars.
#include <cstdint>
#include <vector>

#include "engine/core/Json.h"
#include "game/progress/RankCfg.h"

namespace game {

struct SerialRankCfg {
  std::vector<RankCfg> ranks;
};
VT_RECORD(SerialRankCfg, ranks)

}  // namespace game
