#pragma once
// A board's pictures: the resting one, the bent ones for a weak, medium and strong hit, and
// the one bent the other way that starts every hit.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

VT_ENUM(BoardPic, int32_t, normal = 0, small = 1, mid = 2, big = 3, back = 4)

}  // namespace game
