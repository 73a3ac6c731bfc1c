#pragma once
// What a run was made on, as two hashes: the stage file's bytes and the settings that change
// play. A run replays exactly only where both are the same, so a code carries them and a
// replay or a ghost of another version is refused. Also the one place that says which tick
// the simulation is at, and where on the screen a press lies in design pixels.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Setting;

class RunStamp {
 public:
  // The hash of "stages/stageN.json" as it is on the disk; nothing (with `error`) when the
  // file cannot be read.
  static std::optional<uint32_t> StageHash(uint32_t stage, std::string* error);
  // The hash of the settings fields that play reads (rope, forces, gravity, the step).
  static uint32_t SettingsHash(const Setting& setting);
  // The files besides the stage's own that its pieces are made of, as resource files: every
  // kind's templates (from the table of piece kinds) and the physics materials.
  static std::vector<std::string> PieceFiles();

  // The simulation's tick: runs count their presses and poses in it.
  static uint64_t CurrentTick();

  // A screen point (pixels, origin bottom left) in design pixels: the design screen
  // (750 × 1350) fitted into the screen, as the stage shows it; and back.
  static glm::ivec2 ToDesign(glm::vec2 screen, glm::vec2 screenSize);
  static glm::vec2 ToScreen(glm::ivec2 design, glm::vec2 screenSize);
};

}  // namespace game
