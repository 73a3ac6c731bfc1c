#pragma once
// The proof of a stage, off the main thread: a worker thread runs the proof's players
// (StageProof's steps: the naive players, then the built-in player's margin search) in
// processes of this binary and reports its progress as each step ends. Cancel, or destroying
// the prover, ends the processes and waits for them. Nothing here blocks its caller. Where
// no process can be started (the browser), Start refuses and the result says why.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Json.h"
#include "game/stage/SharedStage.h"

namespace game {

class ProofRun;

struct ProofReport {
  bool proven = false;
  StageProof proof;    // best ticks and margin frames, when proven
  std::string reason;  // when not proven: one short line a player reads (English)
  // The same reason as a key of the strings table and its argument (for "{0}"); no key for
  // a reason that has none.
  std::string reasonKey;
  std::string reasonArg;
};

class StageProver {
 public:
  StageProver();
  // Cancels and joins.
  ~StageProver();
  StageProver(const StageProver&) = delete;
  StageProver& operator=(const StageProver&) = delete;

  // Starts the proof of `stage` (a stage template's JSON). False while one runs, or when no
  // proof can run here (then TakeResult has the reason).
  bool Start(const engine::Json& stage);
  bool running() const;
  // 0..1, rises while it runs.
  float progress() const;
  // The report, once, after the proof finished (not after a Cancel).
  std::optional<ProofReport> TakeResult();
  // Ends the running proof, its processes killed and reaped before it returns.
  void Cancel();

 private:
  void Join();

  std::unique_ptr<ProofRun> _run;
  std::thread _thread;
  std::atomic<bool> _running{false};
  mutable std::mutex _mutex;  // guards _result
  std::optional<ProofReport> _result;
};

}  // namespace game
