#pragma once
// The one requirement that decides whether a skin can be unlocked: its kind and amount.
#include <cstdint>

#include "game/progress/SkinUnlockType.h"

namespace game {

struct SkinUnlockInfo {
  SkinUnlockType type = SkinUnlockType::level;
  uint32_t para = 0;
};

}  // namespace game
