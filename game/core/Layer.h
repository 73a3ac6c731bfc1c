#pragma once
// The node layers given to the shadows of stage pieces, by name.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

VT_ENUM(Layer, int32_t, stage = 0, bg = 1)

}  // namespace game
