#pragma once
// A recorded attempt of a stage as its code keeps it: the stage, which version of the stage
// file and of the play settings it was made on, its length and its presses. What the game
// needs to play it again exactly; the result (stars, seconds) is what the replay gives.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace game {

// One press (down) or release (up), by tick counted from the attempt's start.
struct RunPress {
  uint32_t tick = 0;
  bool down = false;
  glm::ivec2 pos{0};  // design pixels of the screen, origin bottom left; (0, 0) for a release
  bool operator==(const RunPress&) const = default;
};

struct Run {
  uint32_t stage = 0;
  uint32_t stageHash = 0;         // of the stage file's bytes
  uint32_t settingsHash = 0;      // of the settings that change play
  uint32_t ticks = 0;             // the run's length: the tick it passed on
  std::vector<RunPress> presses;  // downs and ups in turn, a down first, ticks not falling
  bool operator==(const Run&) const = default;
};

}  // namespace game
