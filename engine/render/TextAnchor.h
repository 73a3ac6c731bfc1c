#pragma once
// Where a text block sits about its reference point (a UI rectangle, a world text's node),
// and how its lines align; shared by the UI text and the world text mesh.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace engine {

VT_ENUM(TextAnchor, int32_t, upperLeft, upperCenter, upperRight, middleLeft, middleCenter,
        middleRight, lowerLeft, lowerCenter, lowerRight)

}  // namespace engine
