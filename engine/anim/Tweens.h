#pragma once
// The runner of every tween: advances them once per frame by the frame's game time (so they
// stand still at time scale 0), from a main-loop hook in the input phase, before the
// frame's updates. A tween whose node is destroyed is dropped without its callback. Not
// thread-safe: the main thread only, like the scene.
#include <cstddef>
#include <memory>

namespace engine {

class Node;
struct TweenState;

class Tweens {
 public:
  // Adds the per-frame hook, replacing an earlier one. A new tween calls it when the hook
  // is missing (never added, or cleared by Loop::ClearHooks).
  static void Install();
  // Advances every running tween by `seconds` of game time; 0 or less does nothing.
  static void Advance(float seconds);
  // Kills every running tween bound to `node` (no callbacks).
  static void Kill(const Node* node);
  // Kills every tween (no callbacks).
  static void KillAll();
  // Tweens and sequences running at the top level.
  static std::size_t Count();

 private:
  friend class Tween;
  friend class Sequence;
  static void Add(std::shared_ptr<TweenState> state);
  // Advances one tween; returns the seconds it did not use once it finished, or a negative
  // number while it runs or when it was killed.
  static double Step(TweenState& state, double seconds);
  static void Finish(TweenState& state);
};

}  // namespace engine
