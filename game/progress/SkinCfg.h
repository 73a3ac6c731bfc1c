#pragma once
// A skin's unlock requirements in the loaded tables; 0 means none of that kind.
#include <cstdint>

namespace game {

struct SkinCfg {
  uint32_t requireLv = 0;
  uint32_t requireStar = 0;
  uint32_t requireLoginDay = 0;
};

}  // namespace game
