#pragma once
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// Every screen of the game; the member name is also the template name ("prefab/NAME").
// clang-format off
VT_ENUM(PanelName, int32_t, none = 0, mainPanel = 1, balancePanel = 2, skinPanel = 3, starPanel = 4,
        stagePanel = 5, equipPanel = 6, rankList = 7, pausePanel = 8, settingPanel = 9,
        quitPanel = 10, editorPanel = 11)
// clang-format on

}  // namespace game
