#pragma once
// Sprite sorting layers by name; None leaves a renderer's sorting layer unchanged.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

VT_ENUM(SortLayerName, int32_t, None = 0, Default = 1, bg = 2)

}  // namespace game
