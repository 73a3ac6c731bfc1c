#pragma once
// One rival of the rank table: the skin whose head shows them, and their star total.
#include <cstdint>

#include "engine/core/Json.h"

namespace game {

struct RankCfg {
  uint32_t head = 0;  // skin id
  uint32_t star = 0;
};
VT_RECORD(RankCfg, head, star)

}  // namespace game
