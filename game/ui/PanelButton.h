#pragma once
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// The buttons a built-in player presses, named by what they do; each panel answers for its
// own (PanelBase::Press), so the player needs no panel's header.
VT_ENUM(PanelButton, int32_t, start, replay, next, close)

}  // namespace game
