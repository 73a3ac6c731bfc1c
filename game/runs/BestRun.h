#pragma once
// The best pass of a stage, as the preference store keeps it (one row of its runs table a
// stage): the run's code, the result it gave and its hero's path for the ghost. The best is
// the one with more stars, then the shorter time. Reading a row that is damaged or of a
// later build gives nothing, with one log line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/runs/Run.h"

namespace game {

struct BestRun {
  Run run;
  uint32_t stars = 0;
  float time = 0;     // seconds, as the stage clock had it at the pass
  std::string track;  // GhostTrack bytes

  // Packs it for the store, and back; nothing when the bytes are not a sound record.
  std::string Pack() const;
  static std::optional<BestRun> Unpack(std::string_view bytes, std::string* error);

  // Whether `a` beats `b`: more stars, or as many in less time.
  static bool Better(const BestRun& a, const BestRun& b);

  // The stored best of `stage`; nothing when there is none or it cannot be read.
  static std::optional<BestRun> Stored(uint32_t stage);
  // The store's key of a shared stage's best run, kept apart from the hundred stages' rows.
  static std::string SharedKey(uint32_t hash);
  // The stored best of the shared stage whose code has this hash (its runs are of stage 0).
  static std::optional<BestRun> StoredShared(uint32_t hash);
  // Stores `candidate` when the stage has no best yet or it beats the stored one; whether it
  // did.
  static bool Offer(const BestRun& candidate);
};

}  // namespace game
