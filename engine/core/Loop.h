#pragma once
// One frame of the game, in the fixed order of LoopPhase below: each phase runs its owner's
// step (the scene's, the routines') and then the hooks added to it, in the order they were
// added. Every part that takes part in a frame hooks into its own phase, so the loop knows
// none of them and the order is written down here once; the app (or a test) calls Step once
// per frame.
#include <functional>

namespace engine {

// The phases of a frame, in the order they run, with the part that runs in each.
enum class LoopPhase {
  input,          // Input: the pointer's state, from SDL events or the input script
  adScreen,       // AdScreenView: a full-screen ad takes the pointer before the UI can
  ads,            // DesktopAdSdk, ScriptedAdSdk: the ad SDK's timers and queued events
  uiPointer,      // UiPointer: presses, clicks and drags on the UI
  tweens,         // Tweens: move and scale tweens advance
  starts,         // Scene: Start of every component that has not started yet
  update,         // Scene: Update
  routines,       // Routines: the routine steps that are due
  physics,        // PhysicsWorld: fixed steps, each followed by its contact and trigger calls
  lateUpdate,     // Scene: LateUpdate
  render,         // RenderSystem: draw and present
  endFrame,       // PrefStore: the frame's writes go to its writer thread
  freeDestroyed,  // Scene: objects destroyed during the frame are freed
  // Not part of a frame: runs when the loop pauses, after the pause listener told the
  // components (a store writes out what it holds before the app may be killed).
  pause,
};

class Loop {
 public:
  using Hook = std::function<void()>;
  // Adds a hook to a phase; hooks of one phase run in the order they were added. Returns an
  // id for RemoveHook. A hook may add and remove hooks, itself included: a removed hook
  // does not run again, an added one runs from the next time its phase comes.
  static int AddHook(LoopPhase phase, Hook hook);
  static void RemoveHook(int id);
  // Whether the hook of this id is still there (neither removed nor cleared).
  static bool HasHook(int id);
  // Removes every hook; the owners' steps stay.
  static void ClearHooks();

  // The owner's own step of a phase, run before the phase's hooks; set once by the part
  // that owns the phase (the scene, the routines), it stays for the rest of the run.
  static void SetStep(LoopPhase phase, Hook step);
  // Called with true when the frames pause and with false when they resume (the scene
  // tells its components).
  static void SetPauseListener(std::function<void(bool paused)> listener);

  // Runs one frame lasting `dt` real seconds.
  static void Step(float dt);

  // While paused (the app is in the background) Step does nothing at all.
  static void Pause(bool paused);
  static bool paused();
};

}  // namespace engine
