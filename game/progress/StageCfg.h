#pragma once
// A stage's entry in the loaded tables.
#include <cstdint>

namespace game {

struct StageCfg {
  uint32_t starTime = 0;  // whole seconds within which the time star is earned
};

}  // namespace game
