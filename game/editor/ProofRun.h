#pragma once
// The proof of a shared stage, run from the calling thread, in processes of the game's own
// binary: the naive players (never pressing, holding once, taps to fixed rhythms, random
// taps) must all fail it, and the built-in player's search must pass it with a margin of at
// least kMinMargin frames for each release; the search plays beside the naive players and
// is ended when one of them passes. Cancel, from any thread, kills the running processes and
// starts no other. Used by the command line (--prove-stage) and the
// editor (StageProver).
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ChildProcess.h"
#include "game/stage/SharedStage.h"

namespace game {

struct ProofReport {
  bool proven = false;
  StageProof proof;    // best ticks and margin frames, when proven
  std::string reason;  // when not proven: one short line a player reads (English)
  // The same reason as a key of the strings table and its argument (for "{0}"); empty for a
  // reason that has no key.
  std::string reasonKey;
  std::string reasonArg;
  // The proof could not run at all (no binary, a player that crashed): it says nothing of
  // the stage.
  bool failed = false;
  double bestSeconds = 0;  // the best pass's time, when proven
};

struct ProofSetup {
  // The words that start the game's binary that plays the proof's players: its path, after
  // an emulator's words where it runs through one.
  std::vector<std::string> command;
  std::string assets;                 // passed on as --assets when set
  std::vector<std::string> settings;  // passed on as --setting each
  uint64_t seed = 1;                  // of the random players
};

class ProofRun {
 public:
  // A stage is proven when each release of the best pass may move this many frames.
  static constexpr int kMinMargin = 2;

  explicit ProofRun(ProofSetup setup);

  // Proves the stage of `code` (a stage code), calling `progress` (0..1) as steps end.
  ProofReport Run(const std::string& code, const std::function<void(float)>& progress);
  void Cancel();
  bool cancelled() const { return _cancelled; }

 private:
  // The naive players and the search, which the proof may end apart.
  enum class Group { naive, search };
  // Plays one step: runs the binary with `args` and hands each output line to `stop` until it
  // says so. False when the player could not run or ended badly (`error` says how), or was
  // ended by Cancel or End.
  bool Play(Group group, std::vector<std::string> args,
            const std::function<bool(const std::string&)>& stop, std::string* error);
  // Kills the group's running players and starts none of it again.
  void End(Group group);

  ProofSetup _setup;
  std::atomic<bool> _cancelled{false};
  std::mutex _mutex;  // guards _children and _ended against Cancel and End
  std::vector<std::pair<Group, engine::ChildProcess*>> _children;
  bool _ended[2] = {false, false};
};

}  // namespace game
