#pragma once
// What a run was made on, as two hashes: the bytes of every file its play reads (the stage,
// the pieces it is made of, the hero, the rope, the physics materials) and the settings that
// change play. A run replays exactly only where both are the same, so a code carries them and
// a replay or a ghost of another version is refused. Also the one place that says which tick
// the simulation is at, which tick length runs are played in, and where on the screen a press
// lies in design pixels.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Setting;

class RunStamp {
 public:
  // The resource files (with their extension) a run of `stage` plays on: "stages/stageN.json",
  // the templates it instances and theirs, the hero's and the rope's, and the physics
  // materials. The one list the stage hash covers: a piece's templates come in as the stage
  // instances them.
  static std::vector<std::string> PlayFiles(uint32_t stage);
  // The hash of the PlayFiles of `stage` as they are on the disk; nothing (with `error`) when
  // the stage file cannot be read. A piece file that is missing counts as missing.
  static std::optional<uint32_t> StageHash(uint32_t stage, std::string* error);
  // The hash of the settings fields that play reads (rope, forces, gravity, camera, the
  // stage forced, the physics step): all but what is only drawn, the stage count and what
  // goes to the ads and the vibrator.
  static uint32_t SettingsHash(const Setting& setting);
  // The files besides the stage's own that its pieces are made of, as resource files: every
  // kind's templates (from the table of piece kinds) and the physics materials.
  static std::vector<std::string> PieceFiles();
  // Whether ticks of `seconds` are the ones runs are recorded and replayed in: the game's
  // own 1/60 s (a --fixed-dt of 0.0166667 reads as it).
  static bool IsRunTick(float seconds);

  // The simulation's tick: runs count their presses and poses in it.
  static uint64_t CurrentTick();

  // A screen point (pixels, origin bottom left) in design pixels: the design screen
  // (750 × 1350) fitted into the screen, as the stage shows it; and back.
  static glm::ivec2 ToDesign(glm::vec2 screen, glm::vec2 screenSize);
  static glm::vec2 ToScreen(glm::ivec2 design, glm::vec2 screenSize);
};

}  // namespace game
