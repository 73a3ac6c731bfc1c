#pragma once
// The string table asset: {"strs": [{"name": ..., "eng": ..., "cn": ...}, ...]}.
#include <vector>

#include "engine/core/Json.h"
#include "game/progress/SerialStrCfg.h"

namespace game {

struct SerailStrCfgArray {
  std::vector<SerialStrCfg> strs;
};
VT_RECORD(SerailStrCfgArray, strs)

}  // namespace game
