/*
 * Builds a tween whose state holds an ordered list of child states, one per step. The constructor
 * registers that state with Tweens, and the append methods add tweens, pauses and calls as
 * children linked back to it. Once the sequence is done, appending does nothing.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/TweenState.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Sequence::Sequence(Node* owner) : Tween(std::make_shared<TweenState>()) {
  _state->kind = TweenState::Kind::sequence;
  if (owner) _state->links.push_back(owner);
  // A sequence for a dead owner is marked killed and never reaches Tweens.
  if (owner && !owner->alive()) {
    _state->killed = true;
    return;
  }
  Tweens::Add(_state);
}

Sequence& Sequence::Append(Tween tween) {
  if (!_state || _state->Done()) return *this;
  const std::shared_ptr<TweenState>& step = tween._state;
  // The null test must come first, as the later ones read through `step`.
  if (!step || step == _state || step->started || step->Done() || step->nested) {
    Log("tween: a sequence takes only a tween that has not started, is not its own and is in no "
        "other sequence");
    return *this;
  }
  // This mark makes a second Append of the same tween fail the check above.
  step->nested = true;
  step->parent = _state;
  _state->links.insert(_state->links.end(), step->links.begin(), step->links.end());
  _state->children.push_back(step);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!_state || _state->Done()) return *this;
  auto step = std::make_shared<TweenState>();
  step->kind = TweenState::Kind::interval;
  // A negative or NaN pause becomes 0.
  step->duration = seconds > 0 ? seconds : 0;
  step->nested = true;
  step->parent = _state;
  _state->children.push_back(std::move(step));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (!_state || _state->Done()) return *this;
  auto step = std::make_shared<TweenState>();
  step->kind = TweenState::Kind::callback;
  step->onComplete = std::move(fn);
  step->nested = true;
  step->parent = _state;
  _state->children.push_back(std::move(step));
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  Tween::OnComplete(std::move(fn));
  return *this;
}

}  // namespace engine
