#pragma once
// The proof of a stage, off the main thread: a worker thread runs the proof's steps
// (ProofRun: the naive players, then the built-in player's margin search) in processes of
// this binary and reports its progress as each step ends. Cancel, or destroying
// the prover, ends the processes and waits for them. Nothing here blocks its caller. Where
// no process can be started (the browser), Start refuses and the result says why.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "game/editor/ProofRun.h"

namespace game {

class StageProver {
 public:
  StageProver();
  // Proofs played by the binary these words start (tests give the game's, and an emulator's
  // words before it); by default the running binary.
  explicit StageProver(std::vector<std::string> command);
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

  std::vector<std::string> _command;
  std::unique_ptr<ProofRun> _run;
  std::thread _thread;
  std::atomic<bool> _running{false};
  std::atomic<float> _progress{0};
  mutable std::mutex _mutex;  // guards _result
  std::optional<ProofReport> _result;
};

}  // namespace game
