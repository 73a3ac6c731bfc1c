#pragma once
// Sound clips; a member's name is the clip's resource name under "audio/".
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// clang-format off
VT_ENUM(AudioName, int32_t, bg1 = 0, bg2 = 1, bg3 = 2, ui = 3, anniu = 4, pass = 5, star1 = 6,
        star2 = 7, star3 = 8, hook = 9, collide = 10, starUp = 11, finish = 12)
// clang-format on

}  // namespace game
