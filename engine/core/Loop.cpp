#include "engine/core/Loop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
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

// Hooks of `phase` registered when the phase begins; one removed meanwhile is skipped, one
// added meanwhile runs from the next frame.
void Run(LoopPhase phase) {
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

void Loop::ClearHooks() {
  for (auto& e : gHooks) e->removed = true;
  gHooks.clear();
}

void Loop::Step(float dt) {
  if (gPaused) return;
  Time::BeginFrame(dt);
  Scene& scene = Scene::Current();
  Run(LoopPhase::input);
  scene.RunStarts();
  scene.Update();
  Routines::Step();
  Run(LoopPhase::physics);
  scene.LateUpdate();
  Run(LoopPhase::render);
  Run(LoopPhase::endFrame);
  scene.EndFrame();
}

void Loop::Pause(bool paused) {
  if (gPaused == paused) return;
  // Components hear of the pause while the game still runs, and of the resume after.
  if (paused) Scene::Current().BroadcastPause(true);
  if (paused) Run(LoopPhase::pause);
  gPaused = paused;
  if (!paused) Scene::Current().BroadcastPause(false);
}

bool Loop::paused() { return gPaused; }

}  // namespace engine
