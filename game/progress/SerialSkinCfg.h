#pragma once
// One skin of the main configuration; a requirement of 0 means none of that kind.
#include <cstdint>

#include "engine/core/Json.h"

namespace game {

struct SerialSkinCfg {
  uint32_t id = 0;               // skin id, 1 to the number of skins, without gaps
  uint32_t requireLv = 0;        // highest stage that must have been reached
  uint32_t requireStar = 0;      // star total needed
  uint32_t requireLoginDay = 0;  // play days needed
};
VT_RECORD(SerialSkinCfg, id, requireLv, requireStar, requireLoginDay)

}  // namespace game
