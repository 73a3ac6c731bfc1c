#include "engine/anim/Tweens.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/anim/TweenState.h"
#include "engine/core/Loop.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr double kRunning = -1.0;
// tweeny measures a curve in whole steps of at most 65535; this many makes the quantisation
// far finer than a frame.
constexpr int kCurveSteps = 60000;

std::vector<std::shared_ptr<TweenState>> gActive;
int gHookId = 0;

glm::vec3 Read(const TweenState& s) {
  Node* n = s.node.get();
  switch (s.kind) {
    case TweenState::Kind::move:
      return n->position();
    case TweenState::Kind::localMove:
      return n->localPosition();
    case TweenState::Kind::scale:
      return n->localScale();
    default:
      return {};
  }
}

void Write(TweenState& s, glm::vec3 v) {
  Node* n = s.node.get();
  switch (s.kind) {
    case TweenState::Kind::move:
      n->position(v);
      break;
    case TweenState::Kind::localMove:
      n->localPosition(v);
      break;
    case TweenState::Kind::scale:
      n->localScale(v);
      break;
    default:
      break;
  }
}

bool IsValueTween(const TweenState& s) {
  return s.kind == TweenState::Kind::move || s.kind == TweenState::Kind::localMove ||
         s.kind == TweenState::Kind::scale;
}

}  // namespace

void Tweens::Install() {
  if (gHookId) Loop::RemoveHook(gHookId);
  gHookId = Loop::AddHook(LoopPhase::tweens, [] { Advance(Time::deltaTime()); });
}

void Tweens::Add(std::shared_ptr<TweenState> state) {
  // The hook goes with Loop::ClearHooks; the next tween brings it back.
  if (!Loop::HasHook(gHookId)) Install();
  gActive.push_back(std::move(state));
}

void Tweens::Finish(TweenState& s) {
  s.finished = true;
  // Moved out first: the callback may start tweens, kill this one or destroy nodes.
  std::function<void()> done = std::move(s.onComplete);
  s.onComplete = nullptr;
  if (done) done();
}

double Tweens::Step(TweenState& s, double seconds) {
  if (s.killed) return kRunning;
  if (s.finished) return seconds;
  if (!s.LinksAlive()) {
    s.KillTree();
    return kRunning;
  }
  if (IsValueTween(s)) {
    if (!s.started) {
      s.started = true;
      s.start = Read(s);
      s.curve = tweeny::from(s.start.x, s.start.y, s.start.z)
                    .to(s.target.x, s.target.y, s.target.z)
                    .during(kCurveSteps)
                    .via(EaseFunction(s.ease));
    }
    s.elapsed += seconds;
    if (s.elapsed < s.duration) {
      const auto& v = s.curve.seek(static_cast<float>(s.elapsed / s.duration), true);
      Write(s, {v[0], v[1], v[2]});
      return kRunning;
    }
    Write(s, s.target);
    const double left = s.elapsed - s.duration;
    Finish(s);
    return left;
  }
  s.started = true;
  switch (s.kind) {
    case TweenState::Kind::interval: {
      s.elapsed += seconds;
      if (s.elapsed < s.duration) return kRunning;
      const double left = s.elapsed - s.duration;
      Finish(s);
      return left;
    }
    case TweenState::Kind::callback:
      Finish(s);
      return seconds;
    case TweenState::Kind::sequence: {
      double left = seconds;
      while (s.current < s.children.size()) {
        // Held: a callback step may append to the sequence, growing the vector.
        std::shared_ptr<TweenState> step = s.children[s.current];
        left = Step(*step, left);
        // A step's callback may have killed the sequence or destroyed one of its nodes.
        if (s.killed) return kRunning;
        if (step->killed || !s.LinksAlive()) {
          s.KillTree();
          return kRunning;
        }
        if (!step->finished) return kRunning;
        ++s.current;
      }
      Finish(s);
      return left;
    }
    default:
      return kRunning;
  }
}

void Tweens::Advance(float seconds) {
  if (seconds > 0) {
    // Tweens started during this pass (by callbacks) wait for the next frame.
    const std::size_t count = gActive.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::shared_ptr<TweenState> s = gActive[i];
      if (!s->nested) Step(*s, seconds);
    }
  }
  std::erase_if(gActive, [](const std::shared_ptr<TweenState>& s) {
    if (!s->LinksAlive()) s->KillTree();
    return s->Done() || s->nested;
  });
}

void Tweens::Kill(const Node* node) {
  for (auto& s : gActive)
    for (const Ref<Node>& link : s->links)
      if (link.get() == node) s->KillTree();
}

void Tweens::KillAll() {
  for (auto& s : gActive) s->KillTree();
  gActive.clear();
}

std::size_t Tweens::Count() {
  return static_cast<std::size_t>(std::count_if(gActive.begin(), gActive.end(), [](auto& s) {
    return !s->Done() && !s->nested && s->LinksAlive();
  }));
}

}  // namespace engine
