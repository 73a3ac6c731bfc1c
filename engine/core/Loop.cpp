#include "engine/core/Loop.h"

#include <algorithm>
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
};
std::vector<Entry> gHooks;
int gNextId = 1;
bool gPaused = false;

void Run(LoopPhase phase) {
  for (size_t i = 0; i < gHooks.size(); ++i)
    if (gHooks[i].phase == phase) gHooks[i].hook();
}
}  // namespace

int Loop::AddHook(LoopPhase phase, Hook hook) {
  gHooks.push_back({gNextId, phase, std::move(hook)});
  return gNextId++;
}

void Loop::RemoveHook(int id) {
  std::erase_if(gHooks, [&](const Entry& e) { return e.id == id; });
}

void Loop::ClearHooks() { gHooks.clear(); }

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
  gPaused = paused;
  if (!paused) Scene::Current().BroadcastPause(false);
}

bool Loop::paused() { return gPaused; }

}  // namespace engine
