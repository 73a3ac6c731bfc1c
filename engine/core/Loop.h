#pragma once
// The game's frames, in the fixed order of LoopPhase below: each phase runs its owner's step
// (the scene's, the routines') and then the hooks added to it, in the order they were added.
// Every part hooks into its own phase, so the loop knows none of them and the order is
// written down here once.
//
// Play advances in ticks of kTickSeconds, whatever the display does: a display frame runs as
// many ticks as the real time since the last one owes (none on a fast display, two at 30 Hz,
// at most kMaxTicksPerFrame after a stall, the rest dropped), then draws once, between the
// last two ticks' poses (Time::tickFraction). The app calls Frame once per display frame, or
// Step for a frame that is exactly one tick of its own length (headless runs, tests).
#include <cstdint>
#include <functional>

namespace engine {

// The phases, in the order they run, with the part that runs in each. The phases up to
// freeDestroyed make a tick; render and endFrame run once per display frame, after its ticks.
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
  freeDestroyed,  // Scene: objects destroyed during the tick are freed
  render,         // RenderSystem: draw and present
  endFrame,       // PrefStore: the frame's writes go to its writer thread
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

  // The length of a tick in real seconds (game seconds at time scale 1).
  static constexpr float kTickSeconds = 1.0f / 60.0f;
  // Ticks one display frame may run to catch up: 0.1 s of play. After a longer stall the
  // rest of the backlog is dropped, so play slows down rather than racing through it.
  static constexpr int kMaxTicksPerFrame = 6;

  // Runs one display frame `realSeconds` after the last one: the ticks that are due, then
  // the display frame's phases.
  static void Frame(float realSeconds);
  // Runs one display frame that is exactly one tick lasting `dt` real seconds.
  static void Step(float dt);
  // Forgets the real time owed to the ticks (tests; a run that starts over).
  static void ResetTicks();
  // Ticks dropped after stalls since the start (or ResetTicks).
  static uint64_t droppedTicks();

  // While paused (the app is in the background) Frame and Step do nothing at all.
  static void Pause(bool paused);
  static bool paused();
};

}  // namespace engine
