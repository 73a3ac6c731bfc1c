#pragma once
// Nine points of a text block, shared by UI text (alignment in its rectangle) and world text
// (the point that sits on the node).
#include <cstdint>

#include "engine/core/EnumName.h"

namespace engine {

VT_ENUM(TextAnchor, int32_t, upperLeft, upperCenter, upperRight, middleLeft, middleCenter,
        middleRight, lowerLeft, lowerCenter, lowerRight)

}  // namespace engine
