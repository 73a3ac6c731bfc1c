/*
 * Runs one proof at a time on a worker thread and keeps its report until the owner collects it.
 * Start checks the stage, then hands a ProofRun to the thread; running and progress are atomics to
 * poll, while the report crosses over under _mutex. Once running turns false, TakeResult yields
 * the report a single time, or nothing after a Cancel.
 */
#include "game/editor/StageProver.h"

#include <utility>

#include "engine/platform/ChildProcess.h"
#include "engine/resources/Resources.h"
#include "game/share/StageCode.h"

namespace game {

StageProver::StageProver() {
  if (std::optional<std::string> binary = engine::ChildProcess::OwnBinary()) _command = {*binary};
}

StageProver::StageProver(std::vector<std::string> command) : _command(std::move(command)) {}

StageProver::~StageProver() { Cancel(); }

bool StageProver::Start(const engine::Json& stage) {
  if (_running) return false;
  // A finished proof leaves its thread joinable, and assigning over a joinable std::thread would
  // terminate the program.
  Join();
  const auto refuse = [&](std::string reason, std::string key, std::string arg) {
    std::lock_guard lock(_mutex);
    _result = ProofReport{};
    _result->reason = std::move(reason);
    _result->reasonKey = std::move(key);
    _result->reasonArg = std::move(arg);
    _result->failed = true;
    return false;
  };
  if (_command.empty()) return refuse("proving needs the desktop game", "proofNeedsDesktop", "");
  std::string error;
  // The players play the stage as a code decodes it, as the players it is shared with do.
  const std::optional<std::string> code = StageCode::Encode(stage, StageProof{}, &error);
  if (!code || !StageCode::Decode(*code, &error)) return refuse(error, "proofUnsound", error);
  {
    std::lock_guard lock(_mutex);
    _result.reset();
  }
  ProofSetup setup;
  setup.command = _command;
  setup.assets = engine::Resources::Root().string();
  _run = std::make_unique<ProofRun>(std::move(setup));
  _progress = 0;
  _running = true;
  _thread = std::thread([this, code = *code] {
    ProofReport report = _run->Run(code, [this](float done) {
      if (done > _progress) _progress = done;
    });
    if (!_run->cancelled()) {
      std::lock_guard lock(_mutex);
      _result = std::move(report);
    }
    // Cleared last, so whoever sees running as false finds the report already stored.
    _running = false;
  });
  return true;
}

bool StageProver::running() const { return _running; }

float StageProver::progress() const { return _progress; }

std::optional<ProofReport> StageProver::TakeResult() {
  std::lock_guard lock(_mutex);
  return std::exchange(_result, std::nullopt);
}

void StageProver::Cancel() {
  // The run is cancelled before the join, which would otherwise wait for the whole proof.
  if (_run) _run->Cancel();
  Join();
}

void StageProver::Join() {
  if (_thread.joinable()) _thread.join();
  _run.reset();
}

}  // namespace game
