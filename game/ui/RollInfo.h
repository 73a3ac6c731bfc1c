#pragma once
// One text waiting for, or passing through, the rolling tip: the text and how many passes
// across the screen it has completed.
#include <cstdint>
#include <string>

namespace game {

struct RollInfo {
  std::string txt;
  uint32_t cnt = 0;
};

}  // namespace game
