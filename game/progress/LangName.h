#pragma once
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// Text languages; a member's name is its column in the string table ("cn", "eng").
VT_ENUM(LangName, int32_t, cn = 0, eng = 1)

}  // namespace game
