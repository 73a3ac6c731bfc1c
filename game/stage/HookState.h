#pragma once
// The three looks of a hook, as the hero drives them.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

VT_ENUM(HookState, int32_t, normal = 0, selected = 1, hooked = 2)

}  // namespace game
