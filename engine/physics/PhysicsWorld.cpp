#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/BitHash.h"
#include "engine/core/Loop.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

Ref<PhysicsWorld>& CurrentSlot() {
  static Ref<PhysicsWorld> world;
  return world;
}

// The node that hears about a collider's contacts: its own, and its body's when that is
// another (a collider on a child node of the body).
template <typename Fn>
void Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other, const Fn& call) {
  if (!self || !other) return;
  Node* nodes[2] = {self->node(), nullptr};
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->node() != nodes[0])
    nodes[1] = rb->node();
  for (Node* n : nodes) {
    if (!n) continue;
    // Callbacks may add, remove or destroy components: walk a snapshot of handles.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(n->components().size());
    for (auto& c : n->components()) receivers.emplace_back(c.get());
    Ref<Node> node(n);
    for (auto& ref : receivers) {
      if (!self || !other) return;
      if (!node || !node->activeInHierarchy()) break;
      if (Component* c = ref.get(); c && c->enabled()) call(*c);
    }
  }
}

Collision2D CollisionFor(Collider2D* self, Collider2D* other, glm::vec2 selfVelocity,
                         glm::vec2 otherVelocity, glm::vec2 normalToOther, const ContactEvent& e) {
  Collision2D c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.node = other->node();
  c.ownCollider = self;
  c.relativeVelocity = otherVelocity - selfVelocity;
  c.normal = normalToOther;
  c.contactCount = e.pointCount;
  c.contacts = e.points;
  return c;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _recorder(std::make_unique<ContactRecorder>()),
      _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  _world->SetContactListener(_recorder.get());
  _world->SetDestructionListener(_recorder.get());
  b2BodyDef ground;
  _ground = _world->CreateBody(&ground);
  _hook = Loop::AddHook(LoopPhase::physics, [this] {
    if (alive()) Advance(Time::deltaTime());
  });
}

PhysicsWorld::~PhysicsWorld() { Teardown(); }

PhysicsWorld& PhysicsWorld::Current() {
  Ref<PhysicsWorld>& slot = CurrentSlot();
  Scene& scene = Scene::Current();
  if (slot && slot->node()->scene() == &scene) return *slot;
  Node* host = scene.CreateNode("PhysicsWorld");
  scene.DontDestroyOnLoad(host);
  slot = host->AddComponent<PhysicsWorld>();
  return *slot;
}

glm::vec2 PhysicsWorld::gravity() const {
  return _world ? ToGlm(_world->GetGravity()) : glm::vec2(0);
}

void PhysicsWorld::gravity(glm::vec2 g) {
  if (!_world) return;
  _world->SetGravity(ToB2(g));
  // A sleeping body would not notice the change.
  for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
}

int PhysicsWorld::bodyCount() const { return _world ? _world->GetBodyCount() : 0; }

uint64_t PhysicsWorld::StateHash(uint64_t seed) const {
  if (!_world) return seed;
  uint64_t h = seed;
  for (const b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) {
    const b2Vec2 p = b->GetPosition();
    const b2Vec2 v = b->GetLinearVelocity();
    for (float f : {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()}) h = HashBits(h, f);
  }
  return h;
}

void PhysicsWorld::Advance(float gameSeconds) {
  if (!_world) return;
  const float h = Time::fixedDeltaTime();
  if (h <= 0) return;
  if (gameSeconds > 0) _accumulator += gameSeconds;
  int steps = 0;
  // Frame times are floats: a frame as long as one step must make exactly one.
  while (_world && _accumulator >= h * (1 - 1e-4)) {
    if (steps == kMaxStepsPerFrame) {
      _accumulator = 0;
      break;
    }
    _accumulator = std::max(0.0, _accumulator - h);
    FixedStep(h);
    ++steps;
  }
  if (steps == 0) {
    // Exits caused outside a step (a body left the simulation) are still told this frame.
    Dispatch();
    FreeDoomed();
  }
}

void PhysicsWorld::FixedStep(float seconds) {
  glm::vec2 g = gravity();
  // Most bodies of a stage are static pieces: only the others need the bookkeeping. Nothing
  // runs inside Box2D's step, so the ones picked before it are the ones after it.
  _stepping.clear();
  for (Rigidbody2D* rb : _bodies)
    if (!rb->StepsAlone()) _stepping.push_back(rb);
  for (Rigidbody2D* rb : _stepping) rb->BeforeStep(seconds, g);
  _world->Step(seconds, kVelocityIterations, kPositionIterations);
  ++_stepCount;
  for (Rigidbody2D* rb : _stepping) rb->AfterStep();
  Dispatch();
  FreeDoomed();
}

void PhysicsWorld::Dispatch() {
  auto& events = _recorder->events();
  if (events.empty()) return;
  ++_dispatching;
  // Callbacks may cause more events (a body leaving the simulation ends its contacts);
  // they are appended and told in this same pass.
  for (size_t i = 0; i < events.size(); ++i) {
    ContactEvent e = events[i];
    DispatchOne(e);
  }
  --_dispatching;
  if (_dispatching == 0) events.clear();
}

void PhysicsWorld::DispatchOne(const ContactEvent& e) {
  if (!e.a || !e.b) return;
  switch (e.kind) {
    case ContactEvent::Kind::collisionEnter: {
      Collision2D forA = CollisionFor(e.a.get(), e.b.get(), e.velocityA, e.velocityB, e.normal, e);
      Deliver(e.a, e.b, [&](Component& c) { c.OnCollisionEnter2D(forA); });
      if (!e.a || !e.b) return;
      Collision2D forB = CollisionFor(e.b.get(), e.a.get(), e.velocityB, e.velocityA, -e.normal, e);
      Deliver(e.b, e.a, [&](Component& c) { c.OnCollisionEnter2D(forB); });
      break;
    }
    case ContactEvent::Kind::triggerEnter:
      Deliver(e.a, e.b, [&](Component& c) { c.OnTriggerEnter2D(e.b.get()); });
      Deliver(e.b, e.a, [&](Component& c) { c.OnTriggerEnter2D(e.a.get()); });
      break;
    case ContactEvent::Kind::triggerExit:
      Deliver(e.a, e.b, [&](Component& c) { c.OnTriggerExit2D(e.b.get()); });
      Deliver(e.b, e.a, [&](Component& c) { c.OnTriggerExit2D(e.a.get()); });
      break;
  }
}

void PhysicsWorld::DestroyBody(b2Body* body) {
  if (!_world || !body) return;
  if (!busy()) {
    _world->DestroyBody(body);
    return;
  }
  // Out of the simulation now (its contacts end and are told), freed after the dispatch.
  body->SetEnabled(false);
  body->GetUserData().pointer = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  _doomed.push_back(body);
}

void PhysicsWorld::FreeDoomed() {
  if (busy() || !_world) return;
  for (b2Body* b : _doomed) _world->DestroyBody(b);
  _doomed.clear();
}

void PhysicsWorld::Add(Rigidbody2D* body) {
  // Parents before children, so a child's write-back sees its parent already placed.
  auto at =
      std::upper_bound(_bodies.begin(), _bodies.end(), body,
                       [](Rigidbody2D* a, Rigidbody2D* b) { return a->depth() < b->depth(); });
  _bodies.insert(at, body);
}
void PhysicsWorld::Remove(Rigidbody2D* body) { std::erase(_bodies, body); }
void PhysicsWorld::Add(Collider2D* collider) { _colliders.push_back(collider); }
void PhysicsWorld::Remove(Collider2D* collider) { std::erase(_colliders, collider); }
void PhysicsWorld::Add(DistanceJoint2D* joint) { _joints.push_back(joint); }
void PhysicsWorld::Remove(DistanceJoint2D* joint) { std::erase(_joints, joint); }

void PhysicsWorld::OnDestroy() { Teardown(); }

void PhysicsWorld::Teardown() {
  if (_hook) Loop::RemoveHook(_hook);
  _hook = 0;
  if (!_world) return;
  for (DistanceJoint2D* j : _joints) j->WorldGone();
  for (Collider2D* c : _colliders) c->WorldGone();
  for (Rigidbody2D* rb : _bodies) rb->WorldGone();
  _joints.clear();
  _colliders.clear();
  _bodies.clear();
  _doomed.clear();
  _ground = nullptr;
  _world.reset();
}

}  // namespace engine
