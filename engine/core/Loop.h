#pragma once
// One frame of the game, in the engine's fixed order: input → starts and per-frame updates
// → due routine steps → physics fixed steps (with their callbacks) → late updates →
// render → end of frame (destroyed objects freed). Subsystems hook into their phase, so the
// loop knows none of them; the app (or a test) calls Step once per frame.
#include <functional>

namespace engine {

// `pause` hooks run when the loop pauses, after the components heard of it.
enum class LoopPhase { input, physics, render, endFrame, pause };

class Loop {
 public:
  using Hook = std::function<void()>;
  // Adds a hook to a phase; hooks of one phase run in the order they were added. Returns an
  // id for RemoveHook. A hook may add and remove hooks, itself included: a removed hook
  // does not run again, an added one runs from the next time its phase comes.
  static int AddHook(LoopPhase phase, Hook hook);
  static void RemoveHook(int id);
  static void ClearHooks();

  // Runs one frame lasting `dt` real seconds.
  static void Step(float dt);

  // While paused (the app is in the background) Step does nothing at all.
  static void Pause(bool paused);
  static bool paused();
};

}  // namespace engine
