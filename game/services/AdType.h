#pragma once
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// Kind of ad.
VT_ENUM(AdType, int32_t, video = 0, inter = 1, banner = 2)

// The one outcome handed to the caller of Ad::Show.
VT_ENUM(AdRet, int32_t, showed = 0, closed = 1, notready = 2)

}  // namespace game
