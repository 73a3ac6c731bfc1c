#include "engine/core/Loop.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/time/Time.h"

namespace engine {
namespace {
struct Entry {
  int id;
  LoopPhase phase;
  Loop::Hook hook;
  bool removed = false;
};
// Shared so a hook that adds or removes hooks (itself included) never frees the one running.
std::vector<std::shared_ptr<Entry>> gHooks;
int gNextId = 1;
bool gPaused = false;
// A frame runs the phases up to freeDestroyed; `pause` comes after them, outside frames.
constexpr size_t kFramePhases = static_cast<size_t>(LoopPhase::freeDestroyed) + 1;
std::array<Loop::Hook, static_cast<size_t>(LoopPhase::pause) + 1> gSteps;
std::function<void(bool)> gPauseListener;

// The owner's step, then the hooks of `phase` registered when the phase begins; one removed
// meanwhile is skipped, one added meanwhile runs from the next frame.
void Run(LoopPhase phase) {
  if (const Loop::Hook& step = gSteps[static_cast<size_t>(phase)]) step();
  // Kept between frames, so once grown it costs no allocation; a hook that steps the loop
  // itself stacks its own list above this one.
  static std::vector<std::shared_ptr<Entry>> due;
  const size_t begin = due.size();
  for (auto& e : gHooks)
    if (e->phase == phase) due.push_back(e);
  const size_t end = due.size();
  for (size_t i = begin; i < end; ++i) {
    const std::shared_ptr<Entry> e = due[i];
    if (!e->removed) e->hook();
  }
  due.resize(begin);
}
}  // namespace

int Loop::AddHook(LoopPhase phase, Hook hook) {
  gHooks.push_back(std::make_shared<Entry>(Entry{gNextId, phase, std::move(hook)}));
  return gNextId++;
}

void Loop::RemoveHook(int id) {
  std::erase_if(gHooks, [&](const std::shared_ptr<Entry>& e) {
    if (e->id != id) return false;
    e->removed = true;
    return true;
  });
}

bool Loop::HasHook(int id) {
  return std::any_of(gHooks.begin(), gHooks.end(),
                     [&](const std::shared_ptr<Entry>& e) { return e->id == id; });
}

void Loop::ClearHooks() {
  for (auto& e : gHooks) e->removed = true;
  gHooks.clear();
}

void Loop::SetStep(LoopPhase phase, Hook step) {
  gSteps[static_cast<size_t>(phase)] = std::move(step);
}

void Loop::SetPauseListener(std::function<void(bool paused)> listener) {
  gPauseListener = std::move(listener);
}

void Loop::Step(float dt) {
  if (gPaused) return;
  Time::BeginFrame(dt);
  for (size_t phase = 0; phase < kFramePhases; ++phase) Run(static_cast<LoopPhase>(phase));
}

void Loop::Pause(bool paused) {
  if (gPaused == paused) return;
  // The listener hears of the pause while the game still runs, and of the resume after.
  if (paused && gPauseListener) gPauseListener(true);
  if (paused) Run(LoopPhase::pause);
  gPaused = paused;
  if (!paused && gPauseListener) gPauseListener(false);
}

bool Loop::paused() { return gPaused; }

}  // namespace engine
