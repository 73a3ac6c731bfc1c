#include "game/stage/Shuttle.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace game {

void Shuttle::Init() {
  // Once: a second Init must not take a point of the motion for the centre.
  if (!_ready) _centre = glm::vec2(node()->position());
  _ready = true;
  Reset();
}

void Shuttle::Reset() {
  if (!_ready) return;
  _firstStep = engine::PhysicsWorld::Current().stepCount();
  node()->position(glm::vec3(At(0), node()->position().z));
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity({0, 0});
}

glm::vec2 Shuttle::At(double seconds) const {
  // A period of zero (or less) would divide by zero: such a piece stands at its start.
  const double turns = _period > 0 ? seconds / _period + _phase : _phase;
  const float along =
      _travel * std::sin(static_cast<float>(2 * M_PI * (turns - std::floor(turns))));
  const float a = glm::radians(_angle);
  return _centre + along * glm::vec2(std::cos(a), std::sin(a));
}

void Shuttle::Update() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!_ready || !body) return;
  const uint64_t steps = engine::PhysicsWorld::Current().stepCount();
  // A new world (the scene was reset) counts from zero again.
  if (steps < _firstStep) _firstStep = steps;
  const uint64_t done = steps - _firstStep;
  const double step = engine::Time::fixedDeltaTime();
  if (step <= 0) return;
  // The velocity that lands on the next step's point from where the piece is now, so any
  // drift (a frame of two steps) is taken back on the next frame.
  const glm::vec2 next = At(static_cast<double>(done + 1) * step);
  body->velocity((next - body->position()) / static_cast<float>(step));
}

}  // namespace game
