#pragma once
// The main configuration asset: stages with their star times, skins in the order they are
// offered, and the ad application key (eight hex digits).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/progress/SerialSkinCfg.h"
#include "game/progress/SerialStageCfg.h"

namespace game {

struct SerailCfg {
  std::vector<SerialStageCfg> stages;
  std::vector<SerialSkinCfg> skins;
  std::string appKey;
};
VT_RECORD(SerailCfg, stages, skins, appKey)

}  // namespace game
