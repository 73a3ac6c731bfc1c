#pragma once
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// What unlocks a skin: the highest stage reached, the star total or the play days.
VT_ENUM(SkinUnlockType, int32_t, level = 0, star = 1, loginDay = 2)

}  // namespace game
