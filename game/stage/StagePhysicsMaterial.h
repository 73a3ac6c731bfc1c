#pragma once
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// The stage's physics materials; a member's name is its resource under "physicsMat/".
VT_ENUM(StagePhysicsMaterial, int32_t, none = 0, board = 1, board1 = 2, board2 = 3)

}  // namespace game
