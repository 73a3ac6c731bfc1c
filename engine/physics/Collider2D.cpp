/*
 * Keeps a collider's Box2D fixtures in step with its node. Attach takes the body of the nearest
 * usable Rigidbody2D or creates a static one, then Refit builds fixtures from the subclass's
 * Shapes, mapped through Placement. Detach undoes this and ends in WorldGone, which drops the
 * ties. A non-null _body is what marks the collider as attached. Shape changes rebuild the
 * fixtures, while material changes go through Restyle, which edits them in place.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Placements differing by less than this are the same (float noise of node transforms).
constexpr float kPlacementTolerance = 1e-4f;

}  // namespace

Collider2D::~Collider2D() {
  // Normally detached in OnDisable/OnDestroy; this covers a collider never woken.
  if (_ownBody && _body && _world) _world->DestroyBody(_body);
}

void Collider2D::Awake() { WatchTransform(true); }
void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }
void Collider2D::OnDestroy() { Detach(); }

// Walks from this node towards the root, so a body on the node itself wins over one on a parent. A
// body with _releasing set is passed over and the search goes on upwards.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (Node* n = node(); n; n = n->parent())
    for (auto& c : n->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive() && !rb->_releasing)
        return rb;
  return nullptr;
}

// Without a rigidbody the node is its own frame, so position and turn cancel out: an unrotated
// node at (5, 3) scaled by 2 gives offset 0 and a linear part of 2.
Affine2D Collider2D::Placement() const {
  Node* bodyNode = _rigidbody ? _rigidbody->node() : node();
  return LocalToBody(*node(), WorldPose(*bodyNode));
}

void Collider2D::Attach() {
  if (attached() || !alive() || !node()) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  if (!world.b2()) return;
  Rigidbody2D* rb = FindRigidbody();
  b2Body* body = rb ? rb->EnsureBody() : nullptr;
  if (body) {
    _rigidbody = rb;
    _ownBody = false;
  } else {
    // Also reached when a rigidbody was found but EnsureBody returned null.
    _rigidbody.reset();
    Pose2D pose = WorldPose(*node());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    body = world.b2()->CreateBody(&def);
    _ownBody = true;
  }
  // _body must be set before Refit, since CreateFixtures builds on it.
  _body = body;
  _world = &world;
  world.Add(this);
  Refit(Placement());
}

void Collider2D::Detach() {
  if (!attached()) return;
  // With no live world there is nothing to free through, so only the pointers are dropped below.
  if (PhysicsWorld* world = _world.get(); world && world->b2()) {
    // On a shared body the fixtures must go one by one, and before ApplyMass, so that the mass no
    // longer counts them.
    DestroyFixtures();
    if (_ownBody)
      world->DestroyBody(_body);
    else if (Rigidbody2D* rb = _rigidbody.get())
      rb->ApplyMass();
    world->Remove(this);
  }
  WorldGone();
}

void Collider2D::Reattach() {
  Detach();
  if (isActiveAndEnabled()) Attach();
}

void Collider2D::Rebuild() {
  if (attached()) Refit(Placement());
}

void Collider2D::Refit(const Affine2D& placement) {
  DestroyFixtures();
  CreateFixtures(placement);
  if (Rigidbody2D* rb = _rigidbody.get()) rb->ApplyMass();
}

const PhysicsMaterial2D& Collider2D::Material() const {
  if (_material) return *_material;
  if (_rigidbody && _rigidbody->sharedMaterial()) return *_rigidbody->sharedMaterial();
  return PhysicsMaterial2D::Default();
}

void Collider2D::CreateFixtures(const Affine2D& placement) {
  // Recorded even when no fixture results, because OnTransformChanged compares against it to
  // decide on a rebuild.
  _placement = placement;
  std::vector<ColliderShape> shapes;
  Shapes(shapes);

  const PhysicsMaterial2D& material = Material();
  b2FixtureDef def;
  // Every shape weighs the same per area; the body scales the total to its own mass.
  def.density = 1;
  def.friction = material.friction();
  def.restitution = material.bounciness();
  def.isSensor = _isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // CreateFixture clones the shape, so passing the address of a local one is enough.
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    _fixtures.push_back(_body->CreateFixture(&def));
  };

  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::circle: {
        // The columns' lengths are the scales along the local axes: with scale (2, 3), a radius of
        // 0.5 becomes 1.5.
        float scale = std::max(glm::length(placement.linear[0]), glm::length(placement.linear[1]));
        b2CircleShape circle;
        circle.m_p = ToB2(placement(s.center));
        circle.m_radius = s.radius * scale;
        if (circle.m_radius > b2_linearSlop) add(circle);
        break;
      }
      case ColliderShape::Kind::polygon: {
        std::vector<glm::vec2> points;
        for (glm::vec2 p : s.points) points.push_back(placement(p));
        for (auto& piece : ConvexPieces(std::move(points), b2_linearSlop)) {
          // The array is large enough because ConvexPieces returns at most kMaxCorners (8) corners
          // per piece.
          b2Vec2 corners[b2_maxPolygonVertices];
          for (size_t i = 0; i < piece.size(); ++i) corners[i] = ToB2(piece[i]);
          b2PolygonShape polygon;
          polygon.Set(corners, static_cast<int32>(piece.size()));
          add(polygon);
        }
        break;
      }
      case ColliderShape::Kind::chain:
        // Separate two-sided segments: Box2D's chains collide from one side only.
        for (size_t i = 0; i + 1 < s.points.size(); ++i) {
          glm::vec2 a = placement(s.points[i]), b = placement(s.points[i + 1]);
          // Each segment is judged alone, so repeated points are skipped and the rest of the chain
          // is still built.
          if (glm::distance(a, b) <= b2_linearSlop) continue;
          b2EdgeShape edge;
          edge.SetTwoSided(ToB2(a), ToB2(b));
          add(edge);
        }
        break;
    }
  }
}

void Collider2D::DestroyFixtures() {
  for (b2Fixture* f : _fixtures) _body->DestroyFixture(f);
  _fixtures.clear();
}

// Box2D is already freeing this fixture along with its body, so only the pointer is dropped;
// destroying it here would free it twice.
void Collider2D::ForgetFixture(b2Fixture* fixture) { std::erase(_fixtures, fixture); }

void Collider2D::WorldGone() {
  _body = nullptr;
  _ownBody = false;
  _fixtures.clear();
  _rigidbody.reset();
  _world.reset();
}

void Collider2D::Restyle() {
  if (!attached()) return;
  const PhysicsMaterial2D& material = Material();
  for (b2Fixture* f : _fixtures) {
    f->SetFriction(material.friction());
    f->SetRestitution(material.bounciness());
  }
  // Contacts mix their fixtures' values when they begin; touching ones take the new ones.
  for (b2ContactEdge* e = _body->GetContactList(); e; e = e->next) {
    // The list covers the whole body, so contacts of other colliders on it are recomputed too,
    // from their own fixtures' values.
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
}

void Collider2D::OnTransformChanged() {
  if (!attached()) return;
  if (_ownBody) {
    Pose2D pose = WorldPose(*node());
    _body->SetTransform(ToB2(pose.position), pose.angle);
  }
  // After a plain move or turn, a collider with its own body keeps the same placement and its
  // fixtures; scaling the node from 1 to 2 exceeds the tolerance and rebuilds them.
  Affine2D now = Placement();
  if (!now.NearlyEquals(_placement, kPlacementTolerance)) Refit(now);
}

// --- properties ---

void Collider2D::isTrigger(bool on) {
  // Rebuilding destroys the fixtures and ends their contacts, so setting the same value again must
  // not get that far.
  if (_isTrigger == on) return;
  _isTrigger = on;
  Rebuild();
}

void Collider2D::offset(glm::vec2 v) {
  _offset = v;
  Rebuild();
}

void Collider2D::sharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  _material = std::move(material);
  Restyle();
}

// False while detached, as there are no fixtures. Edge segments have no inside, so a chain
// contains no point.
bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
  for (b2Fixture* f : _fixtures)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

}  // namespace engine
