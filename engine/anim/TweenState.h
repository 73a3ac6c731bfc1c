#pragma once
// The live data of one tween, shared by its handles and the runner (Tweens). Internal to
// the tween code: callers hold Tween and Sequence handles.
#include <tweeny/tweeny.h>

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/scene/Object.h"

namespace engine {

class Node;

struct TweenState {
  enum class Kind { move, localMove, scale, interval, callback, sequence };

  Kind kind = Kind::interval;
  Ref<Node> node;                // the node a value tween drives
  std::vector<Ref<Node>> links;  // nodes whose destruction kills the tween, silently
  glm::vec3 target{0.0f};
  glm::vec3 start{0.0f};  // read from the node when the tween starts
  float duration = 0.0f;  // game seconds
  double elapsed = 0.0;
  Ease ease = kDefaultEase;
  tweeny::tween<float, float, float> curve;  // start → target, built when the tween starts
  std::function<void()> onComplete;          // also the body of a callback step
  std::vector<std::shared_ptr<TweenState>> children;  // a sequence's steps, in order
  std::size_t current = 0;                            // the sequence's running step
  std::weak_ptr<TweenState> parent;                   // the sequence it is a step of

  bool started = false;
  bool finished = false;
  bool killed = false;
  bool nested = false;  // taken into a sequence: the sequence advances it

  bool Done() const { return finished || killed; }
  // Kills this tween and every step below it, so all their handles read dead.
  void KillTree() {
    killed = true;
    for (auto& child : children) child->KillTree();
  }
  // The outermost sequence this tween is part of (itself when in none).
  TweenState& Root() {
    TweenState* s = this;
    while (auto p = s->parent.lock()) s = p.get();
    return *s;
  }
  bool LinksAlive() const {
    for (const Ref<Node>& link : links)
      if (!link) return false;
    return true;
  }
};

}  // namespace engine
