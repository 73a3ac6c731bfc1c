#pragma once
// A handle to a tween: a node's world or local position, or its local scale, moved to a
// target over some game seconds along an easing curve (tweeny's). The tween starts on the
// next frame, reading its start value then, and ends exactly on the target. It is bound to
// its node: destroying the node kills the tween, and its completion callback never runs.
// The handle reads dead once the tween has finished or been killed; copies share the tween.
//
//   Tween::Move(buddy, target, 1.2f, Ease::inQuad).OnComplete([this] { Hide(); });
#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/anim/Ease.h"

namespace engine {

class Node;
struct TweenState;

class Tween {
 public:
  // A dead handle.
  Tween() = default;

  // World position to `target`. A null or destroyed node gives a dead handle.
  static Tween Move(Node* node, glm::vec3 target, float seconds, Ease ease = kDefaultEase);
  // Local position to `target`.
  static Tween LocalMove(Node* node, glm::vec3 target, float seconds, Ease ease = kDefaultEase);
  // Local scale to `target`.
  static Tween Scale(Node* node, glm::vec3 target, float seconds, Ease ease = kDefaultEase);

  // Runs `fn` once when the tween reaches its end (not when it is killed). Replaces an
  // earlier callback.
  Tween& OnComplete(std::function<void()> fn);
  // Stops the tween where it is, without its callback. Killing a tween inside a sequence
  // kills the sequence.
  void Kill();
  // True until the tween has finished or been killed.
  bool alive() const;
  explicit operator bool() const { return alive(); }

 protected:
  friend class Sequence;
  explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

  std::shared_ptr<TweenState> _state;
};

}  // namespace engine
