#pragma once
// The hero's five poses; a member's name is the pose part of its sprite path
// ("stageRes/role/{skin}-{pose}").
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

VT_ENUM(RolePic, int32_t, jump = 0, ball = 1, swing = 2, back = 3, hang = 4)

}  // namespace game
