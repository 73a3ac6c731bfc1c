/*
 * Ties a Box2D distance joint to the component's enabled time. Create makes the joint once both
 * bodies are available and registers with the physics world; Free undoes both. Anchors and the
 * collision flag are fixed at creation, so changing one rebuilds a live joint, while length
 * settings reach it through ApplyLength.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

DistanceJoint2D::~DistanceJoint2D() { Free(); }

void DistanceJoint2D::Describe(TypeBuilder<DistanceJoint2D>& t) {
  // A reference field binds after the whole template is built, so it is written in place.
  t.Field("connectedBody", &DistanceJoint2D::_connectedBody)
      .Setter<glm::vec2>("anchor", &DistanceJoint2D::anchor)
      .Setter<glm::vec2>("connectedAnchor", &DistanceJoint2D::connectedAnchor)
      .Setter<float>("distance", &DistanceJoint2D::distance)
      .Setter<bool>("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly)
      .Setter<bool>("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
      .Setter<bool>("enableCollision", &DistanceJoint2D::enableCollision);
}

void DistanceJoint2D::OnEnable() { Create(); }
void DistanceJoint2D::OnDisable() { Free(); }
void DistanceJoint2D::OnDestroy() { Free(); }

void DistanceJoint2D::Create() {
  if (_joint || !isActiveAndEnabled()) return;
  Rigidbody2D* own = GetComponent<Rigidbody2D>();
  b2Body* a = own ? own->EnsureBody() : nullptr;
  if (!a) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  // The ground body stays unrotated at the origin, so its local anchor is also a world point.
  b2Body* b = world.ground();
  if (Rigidbody2D* other = _connectedBody.get()) b = other->EnsureBody();
  if (!b || a == b) return;

  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = ToB2(_anchor);
  def.localAnchorB = ToB2(_connectedAnchor);
  def.collideConnected = _enableCollision;
  // ContactRecorder reads this back to clear _joint when Box2D frees the joint along with a body.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // Replaces any distance set earlier: world anchors at (0, 0) and (3, 4) give 5.
  if (_autoConfigureDistance)
    _distance = b2Distance(a->GetWorldPoint(def.localAnchorA), b->GetWorldPoint(def.localAnchorB));
  _joint = world.b2()->CreateJoint(&def);
  _world = &world;
  world.Add(this);
  ApplyLength();
}

void DistanceJoint2D::Free() {
  PhysicsWorld* world = _world.get();
  if (_joint && world && world->b2()) world->b2()->DestroyJoint(_joint);
  // Runs even when _joint is already null, since Box2D may have freed the joint while this
  // component was still registered.
  if (world) world->Remove(this);
  _joint = nullptr;
  _world.reset();
}

void DistanceJoint2D::Recreate() {
  // With no joint yet, a newly assigned connected body may be what allows one to be made.
  if (!_joint) return Create();
  Free();
  Create();
}

void DistanceJoint2D::ApplyLength() {
  if (!_joint) return;
  auto* j = static_cast<b2DistanceJoint*>(_joint);
  // Box2D keeps minLength <= maxLength at every call, so open the range before narrowing.
  j->SetMinLength(0);
  j->SetMaxLength(_distance);
  j->SetLength(_distance);
  // At distance 2 a rope keeps its minimum open, while a rigid joint gets 2 as both limits.
  if (!_maxDistanceOnly) j->SetMinLength(_distance);
  // Sleeping bodies would not react to the new length.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

// Teardown frees the joints with the world and is walking its joint list, so this neither destroys
// nor unregisters.
void DistanceJoint2D::WorldGone() {
  _joint = nullptr;
  _world.reset();
}

void DistanceJoint2D::connectedBody(Ref<Rigidbody2D> body) {
  _connectedBody = std::move(body);
  Recreate();
}

void DistanceJoint2D::anchor(glm::vec2 a) {
  _anchor = a;
  if (_joint) Recreate();
}

void DistanceJoint2D::connectedAnchor(glm::vec2 a) {
  _connectedAnchor = a;
  if (_joint) Recreate();
}

// Negative lengths become 0; without a joint the value is just stored.
void DistanceJoint2D::distance(float d) {
  _distance = std::max(d, 0.0f);
  ApplyLength();
}

void DistanceJoint2D::maxDistanceOnly(bool on) {
  _maxDistanceOnly = on;
  ApplyLength();
}

void DistanceJoint2D::enableCollision(bool on) {
  _enableCollision = on;
  if (_joint) Recreate();
}

}  // namespace engine
