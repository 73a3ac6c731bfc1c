/*
 * Makes the tweens that move or scale a node, and the handle that controls them. Each factory
 * fills a shared state and registers it with Tweens, which does the actual stepping; the handle
 * only reads that state or marks it.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/anim/TweenState.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::shared_ptr<TweenState> MakeValueTween(TweenState::Kind kind, Node* node, glm::vec3 target,
                                           float seconds, Ease ease) {
  auto state = std::make_shared<TweenState>();
  state->kind = kind;
  state->node = node;
  state->links.push_back(node);
  state->target = target;
  state->duration = std::max(seconds, 0.0f);  // NaN becomes 0 too
  state->ease = ease;
  return state;
}

}  // namespace

Tween Tween::Move(Node* node, glm::vec3 target, float seconds, Ease ease) {
  if (!node || !node->alive()) return {};
  auto state = MakeValueTween(TweenState::Kind::move, node, target, seconds, ease);
  Tweens::Add(state);
  return Tween(state);
}

Tween Tween::LocalMove(Node* node, glm::vec3 target, float seconds, Ease ease) {
  if (!node || !node->alive()) return {};
  auto state = MakeValueTween(TweenState::Kind::localMove, node, target, seconds, ease);
  Tweens::Add(state);
  return Tween(state);
}

Tween Tween::Scale(Node* node, glm::vec3 target, float seconds, Ease ease) {
  if (!node || !node->alive()) return {};
  auto state = MakeValueTween(TweenState::Kind::scale, node, target, seconds, ease);
  Tweens::Add(state);
  return Tween(state);
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  // On a tween that is already done, `fn` is dropped, not called.
  if (_state && !_state->Done()) _state->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill() {
  // Starts from the outermost sequence, so the steps before and after this one are marked killed
  // as well.
  if (_state) _state->Root().KillTree();
}

// Checking the links makes the handle read dead as soon as a bound node is gone, before the next
// Advance marks the state killed.
bool Tween::alive() const { return _state && !_state->Done() && _state->LinksAlive(); }

}  // namespace engine
