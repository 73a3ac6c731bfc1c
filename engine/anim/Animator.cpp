/*
 * Moves a clock through one entry of a state table and writes the pose at that time to the node.
 * Play picks the entry and zeroes the clock, Update advances it by scaled game time, and both go
 * on to Apply, which samples the tracks. Apply indexes with `_current` unchecked, so it may run
 * only once a state has been chosen. Position is applied as a change against the last offset,
 * while scale, rotation and alpha overwrite what was there.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

bool Animator::Play(std::string_view name) {
  for (std::size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].name != name) continue;
    // An index stays valid when AddState grows the vector; a pointer to the state would not.
    _current = static_cast<int>(i);
    _time = 0.0f;
    _roundsDone = 0;
    Apply();
    return true;
  }
  Log("animator: no state \"{}\" on node \"{}\"", name, node() ? node()->name() : std::string());
  return false;
}

bool Animator::HasState(std::string_view name) const {
  for (const AnimatorState& s : _states)
    if (s.name == name) return true;
  return false;
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return _current >= 0 ? _states[static_cast<std::size_t>(_current)].name : kNone;
}

bool Animator::isPlaying() const {
  if (_current < 0) return false;
  const AnimatorState& s = _states[static_cast<std::size_t>(_current)];
  if (s.loop) return s.rounds == 0 || _roundsDone < s.rounds;
  // A still pose has length 0, so a once state of that kind counts as finished from the start.
  return _time < s.Length();
}

void Animator::AddState(AnimatorState state) {
  // Replacing in place keeps the indices, so `_current` still refers to the same name and the
  // clock is not reset.
  for (AnimatorState& s : _states)
    if (s.name == state.name) return void(s = std::move(state));
  _states.push_back(std::move(state));
}

void Animator::OnEnable() {
  if (_states.empty()) return;
  Play(_defaultState.empty() ? std::string_view(_states.front().name)
                             : std::string_view(_defaultState));
}

void Animator::Update() {
  if (!isPlaying()) return;
  const AnimatorState& s = _states[static_cast<std::size_t>(_current)];
  const float length = s.Length();
  if (length <= 0.0f) return;  // a still pose, shown by Play
  // With a negative speed the clock runs back to 0 and stays there.
  _time = std::max(_time + Time::deltaTime() * _speed, 0.0f);
  // A looping state keeps its clock inside one round, so float precision never runs out.
  if (s.loop && _time >= length) {
    // With length 0.5 and the clock at 1.2, two rounds are added and 0.2 is left. The cap keeps
    // the conversion to int in range.
    _roundsDone += static_cast<int>(std::min(_time / length, 1e6f));
    _time = std::fmod(_time, length);
    // isPlaying is false from here on, so the Apply below draws the resting pose once and Update
    // then stops.
    if (s.rounds > 0 && _roundsDone >= s.rounds) _time = 0.0f;
  }
  Apply();
}

void Animator::Apply() {
  const AnimatorState& s = _states[static_cast<std::size_t>(_current)];
  const float length = s.Length();
  const float t = length <= 0.0f ? 0.0f : std::min(_time, length);

  Node* n = node();
  if (!s.frames.empty()) {
    if (auto* sr = n->GetComponent<SpriteRenderer>()) {
      auto frame = static_cast<std::size_t>(std::floor(t * s.fps));
      // Four frames at 4 fps give index 4 at t = 1, which is held at 3, the last frame.
      if (frame >= s.frames.size()) frame = s.frames.size() - 1;
      if (sr->sprite() != s.frames[frame]) sr->sprite(s.frames[frame]);
    }
  }
  // The offset replaces the one applied before, so placement from outside is kept.
  const glm::vec3 offset = s.position.Empty() ? glm::vec3(0.0f) : s.position.Sample(t);
  if (offset != _positionOffset) {
    // A node at x = 5 whose offset goes from 1 to 3 ends at x = 7.
    n->localPosition(n->localPosition() - _positionOffset + offset);
    _positionOffset = offset;
  }
  if (!s.scale.Empty()) n->localScale(s.scale.Sample(t));
  if (!s.rotation.Empty())
    n->localRotation(glm::angleAxis(glm::radians(s.rotation.Sample(t)), glm::vec3(0, 0, 1)));
  if (!s.alpha.Empty()) SetAlpha(s.alpha.Sample(t));
}

void Animator::SetAlpha(float alpha) {
  const uint64_t version = node()->scene()->structureVersion();
  if (version != _renderersVersion || _alphaInChildren != _renderersInChildren) {
    _renderers.clear();
    if (_alphaInChildren) {
      node()->GetComponentsInChildren<Renderer>(_renderers, true);
    } else {
      for (const auto& c : node()->components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->alive()) _renderers.push_back(r);
    }
    _faded.clear();
    // The casts are done once per rebuild; a renderer of another kind gets two null pointers and
    // is skipped below.
    for (Renderer* r : _renderers)
      _faded.push_back({dynamic_cast<SpriteRenderer*>(r), dynamic_cast<TextMesh*>(r)});
    _renderers.clear();
    _renderersVersion = version;
    _renderersInChildren = _alphaInChildren;
  }
  for (const Faded& f : _faded) {
    if (f.sprite) {
      Color c = f.sprite->color();
      c.a = alpha;
      f.sprite->color(c);
    } else if (f.text) {
      Color c = f.text->color();
      c.a = alpha;
      f.text->color(c);
    }
  }
}

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("states", &Animator::_states)
      .Field("defaultState", &Animator::_defaultState)
      .Field("speed", &Animator::_speed)
      .Field("alphaInChildren", &Animator::_alphaInChildren);
}

}  // namespace engine
