#pragma once
// Node layers by name: each member other than None names a layer defined at start-up
// (RegisterGameComponents). None means "leave the layer as it is" where a layer is taken.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

VT_ENUM(LayerName, int32_t, None = 0, Default = 1, UI = 2, stage = 3, bg = 4)

}  // namespace game
