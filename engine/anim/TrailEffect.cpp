#include "engine/anim/TrailEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/OrthoCamera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr int kDefaultCapacity = 256;

// Calls `emit(at)` for every point `step` apart on [0, span], the first `step - since` from
// its start, where `since` is how far the last one lies before the start; returns the new
// `since`. Only the last `capacity` points are made, as the ring would drop the others.
template <typename EmitAt>
float EmitEvery(float span, float step, float since, std::size_t capacity, EmitAt emit) {
  // Points that float sums put a hair past the end still count, placed on the end.
  const float slack = step * 1e-3f;
  const float first = std::max(step - since, 0.0f);
  if (first > span + slack) return since + span;
  const auto count = static_cast<std::size_t>(std::floor((span - first + slack) / step)) + 1;
  const float last = std::min(first + static_cast<float>(count - 1) * step, span);
  for (std::size_t k = count > capacity ? count - capacity : 0; k < count; ++k)
    emit(std::min(first + static_cast<float>(k) * step, span));
  return span - last;
}

Color Mix(Color a, Color b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
          a.a + (b.a - a.a) * f};
}

}  // namespace

TrailEffect::TrailEffect() : _ring(kDefaultCapacity) {}

void TrailEffect::capacity(int v) {
  _ring.assign(static_cast<std::size_t>(std::max(v, 1)), Particle{});
  Clear();
}

void TrailEffect::emitting(bool v) {
  if (v && !_emitting) Restart();  // not along the stretch moved while off
  _emitting = v;
}

void TrailEffect::Clear() {
  _head = 0;
  _count = 0;
  _sinceTime = 0.0f;
  Restart();
}

void TrailEffect::Restart() {
  _hasLast = false;
  _sinceDistance = 0.0f;
}

std::size_t TrailEffect::particleCount() const {
  const double now = Time::time();
  std::size_t live = 0;
  for (std::size_t i = 0; i < _count; ++i)
    if (now - _ring[(_head + i) % _ring.size()].birth < _lifetime) ++live;
  return live;
}

void TrailEffect::Looks(std::vector<Look>& out) const {
  const double now = Time::time();
  for (std::size_t i = 0; i < _count; ++i) {
    const Particle& p = _ring[(_head + i) % _ring.size()];
    if (now - p.birth < _lifetime) out.push_back(LookOf(p, now));
  }
}

TrailEffect::Look TrailEffect::LookOf(const Particle& p, double now) const {
  const float life = _lifetime > 0.0f ? static_cast<float>((now - p.birth) / _lifetime) : 1.0f;
  const float f = std::clamp(life, 0.0f, 1.0f);
  return {p.position, Mix(_startColor, _endColor, f), _startSize + (_endSize - _startSize) * f};
}

void TrailEffect::OnEnable() { Restart(); }

void TrailEffect::Emit(glm::vec2 position, double birth) {
  const std::size_t capacity = _ring.size();
  if (_count == capacity) {  // full: the oldest makes room
    _head = (_head + 1) % capacity;
    --_count;
  }
  _ring[(_head + _count) % capacity] = {position, birth};
  ++_count;
}

void TrailEffect::DropExpired(double now) {
  // Births rise from the oldest on, so the expired ones are at the front.
  while (_count > 0 && now - _ring[_head].birth >= _lifetime) {
    _head = (_head + 1) % _ring.size();
    --_count;
  }
}

void TrailEffect::LateUpdate() {
  const double now = Time::time();
  const float dt = Time::deltaTime();
  DropExpired(now);
  const glm::vec3 world = node()->position();
  const glm::vec2 here{world.x, world.y};
  if (!_hasLast) {
    _last = here;
    _hasLast = true;
  }
  const glm::vec2 from = _last;
  _last = here;
  if (!_emitting) return;
  const std::size_t capacity = _ring.size();

  // By distance: a particle every `spacing` units along the segment moved this frame, born
  // at the moment the node passed that point.
  const float moved = glm::distance(from, here);
  if (_emitPerUnit > 0.0f && moved > 0.0f) {
    _sinceDistance = EmitEvery(moved, 1.0f / _emitPerUnit, _sinceDistance, capacity, [&](float at) {
      const float f = at / moved;
      Emit(from + (here - from) * f, now - dt * (1.0f - f));
    });
  }
  // By time: a particle every `interval` seconds, where the node was at that moment.
  if (_emitPerSecond > 0.0f && dt > 0.0f) {
    _sinceTime = EmitEvery(dt, 1.0f / _emitPerSecond, _sinceTime, capacity, [&](float at) {
      Emit(from + (here - from) * (at / dt), now - dt + at);
    });
  }
}

void TrailEffect::Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) {
  if (!_sprite || _sprite->Empty() || _count == 0) return;
  // Drawn at the moment the display frame shows, like the node it follows: a particle the
  // last tick emitted ahead of that moment waits for a later frame.
  const double now = Time::drawnTime();
  const glm::vec2 world = _sprite->WorldSize();
  const float aspect = world.x > 0.0f ? world.y / world.x : 1.0f;
  const float ppu = camera.PixelsPerUnit();
  const float z = node()->drawnPosition().z;
  for (std::size_t i = 0; i < _count; ++i) {
    const Particle& p = _ring[(_head + i) % _ring.size()];
    if (now - p.birth >= _lifetime || p.birth > now) continue;
    const Look look = LookOf(p, now);
    if (look.size <= 0.0f || look.color.a <= 0.0f) continue;
    SpriteDraw draw;
    const glm::vec3 screen = camera.WorldToScreenPoint({look.position, z});
    draw.position = {screen.x, screen.y};
    draw.size = glm::vec2(look.size, look.size * aspect) * ppu;
    draw.color = look.color;
    list.AddSprite(key, *_sprite, draw);  // oldest first: the newest draws on top
  }
}

void TrailEffect::Describe(TypeBuilder<TrailEffect>& t) {
  DescribeRenderer(t);
  t.Field("emitPerUnit", &TrailEffect::_emitPerUnit)
      .Field("emitPerSecond", &TrailEffect::_emitPerSecond)
      .Field("lifetime", &TrailEffect::_lifetime)
      .Field("startColor", &TrailEffect::_startColor)
      .Field("endColor", &TrailEffect::_endColor)
      .Field("startSize", &TrailEffect::_startSize)
      .Field("endSize", &TrailEffect::_endSize)
      .Field("sprite", &TrailEffect::_sprite)
      .Field("emitting", &TrailEffect::_emitting)
      .Setter<int>("capacity", &TrailEffect::capacity);
}

}  // namespace engine
