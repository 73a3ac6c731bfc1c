/*
 * Boils Box2D's per-fixture contact callbacks down to events per pair of colliders. A begin raises
 * the pair's count in _touching and an end lowers it, and an event is appended to _events only
 * when that count leaves or reaches zero. Fixtures lead back to their collider through their user
 * data; when that pointer is zero, the callback does nothing.
 */
#include "engine/physics/ContactRecorder.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Orders the pair by address, so both collider orders share one count whichever fixture Box2D
// lists first.
std::pair<const Collider2D*, const Collider2D*> Key(const Collider2D* a, const Collider2D* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  // The first touching fixture pair takes the count from 0 to 1 and is reported; a second takes it
  // to 2 silently.
  if (_touching[Key(a, b)]++ > 0) return;

  ContactEvent e;
  e.a = a;
  e.b = b;
  if (fa->IsSensor() || fb->IsSensor()) {
    e.kind = ContactEvent::Kind::triggerEnter;
  } else {
    // Box2D reports the begin before the solver acts on it, so the bodies still move as
    // they did when they met.
    e.kind = ContactEvent::Kind::collisionEnter;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    e.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = ToGlm(manifold.points[i]);
    e.normal = ToGlm(manifold.normal);
    // Without manifold points, both velocities are measured at body A's centre of mass.
    b2Vec2 at = e.pointCount > 0 ? manifold.points[0] : fa->GetBody()->GetWorldCenter();
    e.velocityA = ToGlm(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    e.velocityB = ToGlm(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
  }
  _events.push_back(std::move(e));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  auto it = _touching.find(Key(a, b));
  if (it == _touching.end() || --it->second > 0) return;
  _touching.erase(it);
  // Solid pairs end without an event, but their count had to be erased first or their next touch
  // would go unreported.
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  ContactEvent e;
  e.kind = ContactEvent::Kind::triggerExit;
  e.a = a;
  e.b = b;
  _events.push_back(std::move(e));
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
  if (auto* owner = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer))
    owner->_joint = nullptr;
}

void ContactRecorder::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* owner = ColliderOf(fixture)) owner->ForgetFixture(fixture);
}

}  // namespace engine
