#pragma once
// Box2D's listener for the physics world: notes contact begins and trigger enters and
// exits as they happen inside the step (or when a body leaves the simulation), for the
// world to dispatch afterwards, and clears the engine's pointers to joints and fixtures
// that Box2D frees with their body. It never calls game code. Internal to engine/physics.
#include <box2d/box2d.h>

#include <array>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Collider2D;

struct ContactEvent {
  enum class Kind { collisionEnter, triggerEnter, triggerExit };
  Kind kind = Kind::collisionEnter;
  Ref<Collider2D> a, b;
  glm::vec2 velocityA{0}, velocityB{0};  // at the first contact point
  glm::vec2 normal{0};                   // from a towards b
  int pointCount = 0;
  std::array<glm::vec2, 2> points{};
};

class ContactRecorder final : public b2ContactListener, public b2DestructionListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  // Recorded and not yet dispatched, in the order they happened.
  std::vector<ContactEvent>& events() { return _events; }

 private:
  struct PairHash {
    size_t operator()(const std::pair<const Collider2D*, const Collider2D*>& p) const {
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };
  // Fixture contacts touching per collider pair: a collider of several fixtures begins
  // and ends touching once.
  std::unordered_map<std::pair<const Collider2D*, const Collider2D*>, int, PairHash> _touching;
  std::vector<ContactEvent> _events;
};

}  // namespace engine
