#include "engine/core/Loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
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
// A tick runs the phases up to freeDestroyed, a display frame the ones after it up to
// endFrame; `pause` comes after them, outside frames.
constexpr size_t kTickEnd = static_cast<size_t>(LoopPhase::freeDestroyed) + 1;
constexpr size_t kFrameEnd = static_cast<size_t>(LoopPhase::endFrame) + 1;
// Real seconds owed to the ticks: above zero a tick is due; after the due ticks it lies in
// (-kTickSeconds, 0], how far the last tick ran ahead of the display.
double gOwed = 0;
uint64_t gDropped = 0;
// Ticks dropped since the last log line about them, and when that line was written.
uint64_t gDroppedUnlogged = 0;
double gDropLoggedAt = 0;
bool gDropLogged = false;
// A stall is worth a line, a slow machine that drops ticks all the time one line in a while.
constexpr double kDropLogSeconds = 10;
// Float frame lengths that should add up to whole ticks fall short by a few ulps.
constexpr double kOwedSlack = Loop::kTickSeconds * 1e-4;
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

void RunPhases(size_t begin, size_t end) {
  for (size_t phase = begin; phase < end; ++phase) Run(static_cast<LoopPhase>(phase));
}

void NoteDropped(uint64_t ticks) {
  gDropped += ticks;
  gDroppedUnlogged += ticks;
  const double now = Time::unscaledTime();
  if (gDropLogged && now - gDropLoggedAt < kDropLogSeconds) return;
  Log("loop: the display fell behind; dropped {} ticks of play", gDroppedUnlogged);
  gDroppedUnlogged = 0;
  gDropLoggedAt = now;
  gDropLogged = true;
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

void Loop::Frame(float realSeconds) {
  if (gPaused) return;
  Time::BeginDisplayFrame(realSeconds);
  if (realSeconds > 0) gOwed += realSeconds;
  for (int ticks = 0; gOwed > kOwedSlack; ++ticks) {
    if (ticks == kMaxTicksPerFrame) {
      NoteDropped(static_cast<uint64_t>(std::ceil(gOwed / kTickSeconds - 1e-4)));
      gOwed = 0;
      break;
    }
    Time::BeginTick(kTickSeconds);
    RunPhases(0, kTickEnd);
    gOwed -= kTickSeconds;
    // A tick may pause the loop (the app went to the background meanwhile): the rest waits.
    if (gPaused) return;
  }
  Time::tickFraction(static_cast<float>(std::clamp(1 + gOwed / kTickSeconds, 0.0, 1.0)));
  RunPhases(kTickEnd, kFrameEnd);
}

void Loop::Step(float dt) {
  if (gPaused) return;
  Time::BeginFrame(dt);
  RunPhases(0, kFrameEnd);
}

void Loop::ResetTicks() {
  gOwed = 0;
  gDropped = gDroppedUnlogged = 0;
  gDropLoggedAt = 0;
  gDropLogged = false;
}

uint64_t Loop::droppedTicks() { return gDropped; }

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
