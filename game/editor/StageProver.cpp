#include "game/editor/StageProver.h"

namespace game {

class ProofRun {};

StageProver::StageProver() = default;

StageProver::~StageProver() { Cancel(); }

bool StageProver::Start(const engine::Json&) {
  std::lock_guard lock(_mutex);
  _result = ProofReport{false, {}, "proving is not ready yet", "", ""};
  return false;
}

bool StageProver::running() const { return _running; }

float StageProver::progress() const { return 0; }

std::optional<ProofReport> StageProver::TakeResult() {
  std::lock_guard lock(_mutex);
  std::optional<ProofReport> result = std::move(_result);
  _result.reset();
  return result;
}

void StageProver::Cancel() { Join(); }

void StageProver::Join() {
  if (_thread.joinable()) _thread.join();
}

}  // namespace game
