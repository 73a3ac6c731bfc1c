#pragma once
// One stage of the main configuration: {"id":3,"starTime":25}.
#include <cstdint>

#include "engine/core/Json.h"

namespace game {

struct SerialStageCfg {
  uint32_t id = 0;        // stage number, 1 to Setting::maxStage
  uint32_t starTime = 0;  // seconds: finishing within them earns the time star
};
VT_RECORD(SerialStageCfg, id, starTime)

}  // namespace game
