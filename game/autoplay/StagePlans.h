#pragma once
// The demo's stored plans ("stages/plans.json", written by the stage checker): for each stage
// the timings of the checker's best pass and the fingerprint of what it was found on, so the
// built-in player passes a stage at its first attempt instead of searching. A plan whose
// fingerprint is not the stage's as it is now is ignored with one log line.
//
// The file is an object keyed by stage number:
//   {"12": {"fingerprint": "1f0c93aa-5b2e07d1", "plan": "45/falling 35/deep1 ..."}, ...}
// Reads the file when asked; keeps only what it has said, so that a fault is said once a run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class StagePlans {
 public:
  static constexpr const char* kPath = "stages/plans.json";

  // The stored plan of built-in stage `stage` (indices into AutoPilot::Timings) when it was
  // found on the stage as it is now. Nothing when the file or the stage's entry is missing;
  // nothing with one log line when the entry is stale or cannot be read.
  static std::optional<std::vector<int>> For(uint32_t stage);
  // What a plan of `stage` depends on, as "STAGE-SETTINGS" in hex: the hash of every file its
  // play reads and that of the settings that change play. Nothing when the stage file cannot
  // be read.
  static std::optional<std::string> Fingerprint(uint32_t stage);
};

}  // namespace game
