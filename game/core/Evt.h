#pragma once
// The broadcast events of the event center. Which arguments each one carries is listed
// beside it; events without arguments are emitted with an empty array.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// clang-format off
VT_ENUM(Evt, int32_t,
        nextStage = 0,
        stagePass = 1,
        stageBegin = 2,
        adVideoAvailChg = 3,  // [0] bool: a rewarded video is available
        adInterAvailChg = 4,  // [0] bool: an interstitial is ready
        showStageAD = 5,      // [0] bool: show (true) or hide the skip-stage video button
        stageTimeChg = 6,
        adShow = 7,
        adHide = 8,
        skinChg = 9,
        buddyRescue = 10,
        progressChg = 11,
        settingChg = 12)      // [0] int32: the DBKey of the player's setting that changed
// clang-format on

}  // namespace game
