#pragma once
// Small scenes for the physics tests: balls, boxes, a probe that records what its node
// hears, and a fixture that starts every case in a fresh scene with a fresh world.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace physics_test {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

// Records the physics callbacks of its node; an optional reaction runs inside each.
class Probe : public Component {
 public:
  std::vector<std::string> log;
  std::vector<Collision2D> hits;
  std::vector<Collider2D*> others;
  std::function<void(Probe&)> react;
  // Also written as "TAG WHAT", for probes that may not outlive the case.
  std::vector<std::string>* sink = nullptr;
  std::string tag;

  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("hit", c.collider);
    hits.push_back(c);
  }
  void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
  void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(log.begin(), log.end(), what));
  }

 private:
  void Note(const std::string& what, Collider2D* other) {
    log.push_back(what);
    if (sink) sink->push_back(tag + " " + what);
    others.push_back(other);
    if (react) react(*this);
  }
};

inline Node* Ball(glm::vec2 at, float radius = 0.25f, Node* parent = nullptr) {
  Node* n = Node::Create("ball", parent);
  n->position(glm::vec3(at, 0));
  n->AddComponent<Rigidbody2D>();
  n->AddComponent<CircleCollider2D>()->radius(radius);
  return n;
}

// A box with no body of its own: a lone collider on a static body.
inline Node* Box(glm::vec2 at, glm::vec2 size, bool trigger = false) {
  Node* n = Node::Create("box");
  n->position(glm::vec3(at, 0));
  auto* box = n->AddComponent<BoxCollider2D>();
  box->size(size);
  box->isTrigger(trigger);
  return n;
}

inline Rigidbody2D* Body(Node* n) { return n->GetComponent<Rigidbody2D>(); }

inline void Frames(int count, float dt = kStep) {
  for (int i = 0; i < count; ++i) Loop::Step(dt);
}

class PhysicsTest : public testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    PhysicsWorld::Current().gravity({0, -10});
  }
  void TearDown() override { Scene::Reset(); }
  PhysicsWorld& world() { return PhysicsWorld::Current(); }
};

}  // namespace physics_test
