/*
 * Keeps a Box2D body and its scene node in agreement, in both directions. Settings live in fields:
 * a setter stores its value and passes it on when a body exists, and EnsureBody builds the body
 * from the same fields. Around each fixed step BeforeStep prepares the velocities, then AfterStep
 * corrects the result and writes the pose to the node; a node moved by code reaches the body
 * through OnTransformChanged. The _writingBack flag keeps those two paths from feeding each other.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::static_:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

constexpr float kMinMass = 1e-4f;

}  // namespace

bool FieldCodec<RigidbodyConstraints2D>::Read(const Json& j, RigidbodyConstraints2D& out,
                                              BindContext&, std::string& expected) {
  // A single name becomes a one-item list so that one loop serves both forms. An empty list reads
  // as none, and ["freezePositionX", "freezeRotation"] gives 1 | 4 = 5. `out` is written only once
  // every name has parsed.
  Json list = j.is_array() ? j : Json::array({j});
  RigidbodyConstraints2D all = RigidbodyConstraints2D::none;
  for (auto& item : list) {
    auto flag = item.is_string() ? EnumParse<RigidbodyConstraints2D>(item.get<std::string>())
                                 : std::nullopt;
    if (!flag) {
      expected = "a constraint name, or a list of them, from:";
      for (auto& e : EnumTableOf(RigidbodyConstraints2D{}).entries()) expected += " " + e.name;
      return false;
    }
    all = all | *flag;
  }
  out = all;
  return true;
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  // Normally freed in OnDestroy; this covers a body whose component was never woken.
  if (_body && _world) _world->DestroyBody(_body);
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  t.Setter<RigidbodyType2D>("bodyType", &Rigidbody2D::bodyType)
      .Setter<glm::vec2>("velocity", &Rigidbody2D::velocity)
      .Setter<float>("angularVelocity", &Rigidbody2D::angularVelocity)
      .Setter<RigidbodyConstraints2D>("constraints", &Rigidbody2D::constraints)
      .Setter<bool>("simulated", &Rigidbody2D::simulated)
      .Setter<float>("mass", &Rigidbody2D::mass)
      .Setter<float>("drag", &Rigidbody2D::drag)
      .Setter<float>("angularDrag", &Rigidbody2D::angularDrag)
      .Setter<float>("gravityScale", &Rigidbody2D::gravityScale)
      .Setter<CollisionDetectionMode2D>("collisionDetection", &Rigidbody2D::collisionDetection)
      .Setter<std::shared_ptr<PhysicsMaterial2D>>("sharedMaterial", &Rigidbody2D::sharedMaterial);
}

// --- lifecycle ---

void Rigidbody2D::Awake() { WatchTransform(true); }

void Rigidbody2D::OnEnable() {
  EnsureBody();
  ApplyEnabled();
}

void Rigidbody2D::OnDisable() {
  // While a node is being deactivated or destroyed it may still read as active here.
  if (_body) _body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  // Must come while _body is still set, because ForEachOwnCollider finds the colliders by
  // comparing against it.
  ReleaseColliders();
  if (_world) {
    _world->Remove(this);
    _world->DestroyBody(_body);
  }
  _body = nullptr;
  _world.reset();
}

b2Body* Rigidbody2D::EnsureBody() {
  if (_body) return _body;
  // Null is a normal answer here: the node may be inactive or the component on its way out. A
  // component that is merely disabled still gets a body, created disabled.
  if (!alive() || _releasing || !node() || !node()->activeInHierarchy()) return nullptr;
  PhysicsWorld& world = PhysicsWorld::Current();
  if (!world.b2()) return nullptr;
  Pose2D pose = WorldPose(*node());
  _z = node()->position().z;
  _held = pose.position;
  _depth = 0;
  for (Node* n = node()->parent(); n; n = n->parent()) ++_depth;

  b2BodyDef def;
  def.type = ToB2(_bodyType);
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(_velocity);
  def.angularVelocity = glm::radians(_angularVelocity);
  def.linearDamping = _drag;
  def.angularDamping = _angularDrag;
  def.gravityScale = _gravityScale;
  def.bullet = _collisionDetection == CollisionDetectionMode2D::continuous;
  def.fixedRotation = HasAll(_constraints, RigidbodyConstraints2D::freezeRotation);
  def.enabled = _simulated && isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // _body is set before the colliders are adopted, so an EnsureBody call made on the way returns
  // it at the first line instead of creating a second one.
  _body = world.b2()->CreateBody(&def);
  _world = &world;
  world.Add(this);
  ApplyMass();
  AdoptColliders();
  return _body;
}

void Rigidbody2D::ApplyEnabled() {
  if (!_body) return;
  bool on = _simulated && isActiveAndEnabled();
  if (_body->IsEnabled() == on) return;
  _body->SetEnabled(on);
  if (on) {
    // It comes back where its node is now and awake, whatever it was when it left.
    OnTransformChanged();
    _body->SetAwake(true);
  }
}

void Rigidbody2D::ApplyMass() {
  if (!_body || _body->GetType() != b2_dynamicBody) return;
  // Box2D derives the mass from the fixtures' areas; keep their distribution (centre,
  // inertia) but scale it to the mass asked for.
  _body->ResetMassData();
  b2MassData data;
  _body->GetMassData(&data);
  float m = std::max(_mass, kMinMass);
  if (data.mass > 0) {
    // With a fixture mass of 4 and a wanted mass of 1 the factor is 0.25: an inertia of 2 becomes
    // 0.5 and the centre stays.
    data.I *= m / data.mass;
    data.mass = m;
  } else {
    // No fixture gives it mass: all of it sits at the origin, and with zero inertia Box2D lets no
    // torque turn the body.
    data = b2MassData{m, b2Vec2(0, 0), 0};
  }
  _body->SetMassData(&data);
}

void Rigidbody2D::AdoptColliders() {
  std::vector<Collider2D*> colliders;
  node()->GetComponentsInChildren<Collider2D>(colliders);
  for (Collider2D* c : colliders)
    if (c->attached() && c->_body != _body && c->FindRigidbody() == this) c->Reattach();
}

void Rigidbody2D::ForEachOwnCollider(const std::function<void(Collider2D&)>& fn) {
  if (!_body || !node()) return;
  std::vector<Collider2D*> colliders;
  node()->GetComponentsInChildren<Collider2D>(colliders, true);
  // Asked when its turn comes: a reattach before it may have moved it to another body.
  for (Collider2D* c : colliders)
    if (c->_body == _body) fn(*c);
}

void Rigidbody2D::ReleaseColliders() {
  _releasing = true;
  ForEachOwnCollider([](Collider2D& c) { c.Reattach(); });
}

void Rigidbody2D::RestyleColliders() {
  ForEachOwnCollider([](Collider2D& c) { c.Restyle(); });
}

void Rigidbody2D::WorldGone() {
  _body = nullptr;
  _world.reset();
}

// --- steps ---

void Rigidbody2D::BeforeStep(float seconds, glm::vec2 gravity) {
  _awakeBeforeStep = _body->IsAwake();
  // A disabled body keeps its pending MovePosition, as AfterStep also returns before clearing it.
  if (!_body->IsEnabled()) return;
  if (_moving) {
    _velocityBeforeMove = ToGlm(_body->GetLinearVelocity());
    glm::vec2 delta = _moveTarget - ToGlm(_body->GetPosition());
    // Within 1.98 units the body gets the velocity that covers the distance in this step: 0.5
    // units in 0.02 s needs 25 units per second. A target 3 units away takes the other branch.
    if (glm::length(delta) < 0.99f * b2_maxTranslation) {
      _body->SetLinearVelocity(ToB2(delta / seconds));
    } else {
      // Farther than Box2D lets a body travel in one step: jump there.
      _body->SetTransform(ToB2(_moveTarget), _body->GetAngle());
      _body->SetLinearVelocity(b2Vec2(0, 0));
    }
    _body->SetAwake(true);
    // The flag was read before the wake-up; without this WriteBack would skip a body that was
    // asleep before the step and sleeps again after it.
    _awakeBeforeStep = true;
  }
  // Box2D's fixed rotation removes only the inertia: a spin set by code would still turn it.
  if (HasAll(_constraints, RigidbodyConstraints2D::freezeRotation)) _body->SetAngularVelocity(0);
  bool fx = HasAll(_constraints, RigidbodyConstraints2D::freezePositionX);
  bool fy = HasAll(_constraints, RigidbodyConstraints2D::freezePositionY);
  if (!fx && !fy) return;
  // This also strips the velocity MovePosition just set: with x frozen, a move by (1, 1) goes only
  // along y. After a jump AfterStep puts x back.
  b2Vec2 v = _body->GetLinearVelocity();
  if (fx) v.x = 0;
  if (fy) v.y = 0;
  _body->SetLinearVelocity(v);
  if (_body->GetType() == b2_dynamicBody) {
    // Cancel gravity on the frozen axes so the body does not sink into every step.
    glm::vec2 cancel = -gravity * (_body->GetMass() * _body->GetGravityScale());
    // With gravity (0, -9.81), mass 2 and scale 1, a frozen y gets +19.62. The false keeps this
    // push from waking a sleeping body.
    _body->ApplyForceToCenter(b2Vec2(fx ? cancel.x : 0, fy ? cancel.y : 0), false);
  }
}

void Rigidbody2D::AfterStep() {
  if (!_body->IsEnabled()) return;
  if (_moving) {
    _moving = false;
    // Restored before the axes are corrected, so the frozen parts of the old velocity are cleared
    // as well.
    _body->SetLinearVelocity(ToB2(_velocityBeforeMove));
  }
  bool fx = HasAll(_constraints, RigidbodyConstraints2D::freezePositionX);
  bool fy = HasAll(_constraints, RigidbodyConstraints2D::freezePositionY);
  if (fx || fy) {
    // Contacts may still have pushed it: put it back on its frozen axes.
    b2Vec2 p = _body->GetPosition();
    b2Vec2 v = _body->GetLinearVelocity();
    bool moved = false;
    if (fx) {
      v.x = 0;
      moved |= p.x != _held.x;
      p.x = _held.x;
    }
    if (fy) {
      v.y = 0;
      moved |= p.y != _held.y;
      p.y = _held.y;
    }
    _body->SetLinearVelocity(v);
    if (moved) _body->SetTransform(p, _body->GetAngle());
  }
  WriteBack();
}

void Rigidbody2D::WriteBack() {
  // A body that fell asleep in this step still moved in it.
  if (_body->GetType() == b2_staticBody || (!_awakeBeforeStep && !_body->IsAwake())) return;
  const b2Transform& xf = _body->GetTransform();
  // If this move reports back to OnTransformChanged, the flag stops it there; otherwise each write
  // would push the pose into the body again and wake it, so it could not fall asleep.
  _writingBack = true;
  node()->SetWorldPose(glm::vec3(xf.p.x, xf.p.y, _z), RotationAboutZ(xf.q), false);
  _writingBack = false;
}

void Rigidbody2D::OnTransformChanged() {
  if (!_body || _writingBack) return;
  Pose2D pose = WorldPose(*node());
  _z = node()->position().z;
  // The held point moves along, so a body frozen in x and moved by code from 2 to 5 is then held
  // at 5, not pulled back to 2.
  _held = pose.position;
  _body->SetTransform(ToB2(pose.position), pose.angle);
  if (_body->GetType() == b2_dynamicBody && _body->IsEnabled()) _body->SetAwake(true);
}

// --- properties ---

void Rigidbody2D::bodyType(RigidbodyType2D type) {
  _bodyType = type;
  if (!_body) return;
  _body->SetType(ToB2(type));
  // SetType has Box2D recompute the mass from the fixtures, so the wanted mass is applied again.
  ApplyMass();
}

glm::vec2 Rigidbody2D::velocity() const {
  return _body ? ToGlm(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::velocity(glm::vec2 v) {
  _velocity = v;
  if (_body) _body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return _body ? glm::degrees(_body->GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::constraints(RigidbodyConstraints2D c) {
  _constraints = c;
  if (!_body) return;
  bool fixedRotation = HasAll(c, RigidbodyConstraints2D::freezeRotation);
  if (_body->IsFixedRotation() != fixedRotation) {
    _body->SetFixedRotation(fixedRotation);
    ApplyMass();
  }
  // Freezing holds the axis where the body is now, not where it was made.
  _held = ToGlm(_body->GetPosition());
  b2Vec2 v = _body->GetLinearVelocity();
  if (HasAll(c, RigidbodyConstraints2D::freezePositionX)) v.x = 0;
  if (HasAll(c, RigidbodyConstraints2D::freezePositionY)) v.y = 0;
  _body->SetLinearVelocity(v);
  // A body asleep in mid-air on a frozen y would otherwise stay hanging once the axis is released.
  if (_body->IsEnabled()) _body->SetAwake(true);
}

void Rigidbody2D::simulated(bool on) {
  _simulated = on;
  if (!_body) return;
  if (on)
    ApplyEnabled();
  else
    _body->SetEnabled(false);
}

void Rigidbody2D::mass(float m) {
  _mass = std::max(m, kMinMass);
  ApplyMass();
}

void Rigidbody2D::drag(float d) {
  // A drag of -1 is stored as 0, since negative damping would speed the body up.
  _drag = std::max(d, 0.0f);
  if (_body) _body->SetLinearDamping(_drag);
}

void Rigidbody2D::angularDrag(float d) {
  _angularDrag = std::max(d, 0.0f);
  if (_body) _body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::gravityScale(float s) {
  _gravityScale = s;
  if (!_body) return;
  _body->SetGravityScale(s);
  if (_body->IsEnabled()) _body->SetAwake(true);
}

void Rigidbody2D::collisionDetection(CollisionDetectionMode2D mode) {
  _collisionDetection = mode;
  if (_body) _body->SetBullet(mode == CollisionDetectionMode2D::continuous);
}

void Rigidbody2D::sharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  _material = std::move(material);
  RestyleColliders();
}

glm::vec2 Rigidbody2D::position() const {
  if (_body) return ToGlm(_body->GetPosition());
  return node() ? glm::vec2(node()->position()) : glm::vec2(0);
}

void Rigidbody2D::position(glm::vec2 p) {
  if (!node()) return;
  // Through the node, so the body follows at once and the node's watchers hear of it.
  node()->position(glm::vec3(p, node()->position().z));
}

// With a body the angle is not wrapped: one and a half turns from 0 read as 540.
float Rigidbody2D::rotation() const {
  if (_body) return glm::degrees(_body->GetAngle());
  return node() ? glm::degrees(AngleAboutZ(node()->rotation())) : 0;
}

void Rigidbody2D::rotation(float degrees) {
  if (node()) node()->rotation(RotationAboutZ(glm::radians(degrees)));
}

// Only notes the target: BeforeStep acts on it and AfterStep clears it, so the last of several
// calls before a step wins.
void Rigidbody2D::MovePosition(glm::vec2 p) {
  _moving = true;
  _moveTarget = p;
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  // Without an enabled body the push is dropped, not kept for later. On a mass of 2 an impulse of
  // 4 adds 2 units per second at once; a force of 4 over a 0.02 s step adds 0.04.
  if (!_body || !_body->IsEnabled()) return;
  if (mode == ForceMode2D::impulse)
    _body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    _body->ApplyForceToCenter(ToB2(force), true);
}

}  // namespace engine
