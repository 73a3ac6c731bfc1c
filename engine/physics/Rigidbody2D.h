#pragma once
// A rigid body in the 2D physics world for the node it sits on: its type, velocity,
// constraints, mass and damping, and the material its colliders share. The body follows
// the node both ways: moving, turning or scaling the node (or an ancestor) by code moves
// the body at once; after each physics step the body moves the node. The body is made
// when the component is enabled on an active node, from the node's world pose, and freed
// when the component is destroyed. Colliders on the node and below it (down to the next
// Rigidbody2D) make up its shape. Angles are degrees, as everywhere in the game.
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/EnumName.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

// dynamic: moved by forces and contacts; kinematic: moved only by its velocity; static:
// never moves. In code the keyword-clashing member is spelled static_.
enum class RigidbodyType2D : int32_t { dynamic, kinematic, static_ };
inline const EnumTable& EnumTableOf(RigidbodyType2D) {
  static const EnumTable table("dynamic, kinematic, static");
  return table;
}

// Degrees of freedom held fixed. A frozen position axis keeps its coordinate and has no
// velocity; a frozen rotation keeps its angle. Flags: combine with |.
VT_ENUM(RigidbodyConstraints2D, int32_t, none = 0, freezePositionX = 1, freezePositionY = 2,
        freezePosition = 3, freezeRotation = 4, freezeAll = 7)
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints2D set, RigidbodyConstraints2D flags) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);
}

// force: spread over the next physics step (units: mass × units / s²); impulse: a change
// of momentum applied at once.
VT_ENUM(ForceMode2D, int32_t, force, impulse)

// continuous: a fast body is swept between steps so it cannot pass through thin pieces,
// moving ones included.
VT_ENUM(CollisionDetectionMode2D, int32_t, discrete, continuous)

// Templates write constraints as one name ("freezeAll") or a list of names.
template <>
struct FieldCodec<RigidbodyConstraints2D> {
  static bool Read(const Json& j, RigidbodyConstraints2D& out, BindContext& ctx,
                   std::string& expected);
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;
  static void Describe(TypeBuilder<Rigidbody2D>& t);

  RigidbodyType2D bodyType() const { return _bodyType; }
  void bodyType(RigidbodyType2D type);

  // World units per second.
  glm::vec2 velocity() const;
  void velocity(glm::vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void angularVelocity(float degreesPerSecond);

  RigidbodyConstraints2D constraints() const { return _constraints; }
  void constraints(RigidbodyConstraints2D c);

  // False: the body leaves the simulation (no motion, no contacts) until set true again.
  bool simulated() const { return _simulated; }
  void simulated(bool on);

  // The body's mass, whatever the size of its colliders (default 1).
  float mass() const { return _mass; }
  void mass(float m);
  // Linear and angular damping.
  float drag() const { return _drag; }
  void drag(float d);
  float angularDrag() const { return _angularDrag; }
  void angularDrag(float d);
  float gravityScale() const { return _gravityScale; }
  void gravityScale(float s);

  CollisionDetectionMode2D collisionDetection() const { return _collisionDetection; }
  void collisionDetection(CollisionDetectionMode2D mode);

  // The material of every collider of this body that has none of its own.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return _material; }
  void sharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  // The body's world position and angle (degrees). Setting them moves the node too.
  glm::vec2 position() const;
  void position(glm::vec2 p);
  float rotation() const;
  void rotation(float degrees);
  // Moves the body to `p` during the next step, sweeping (and pushing) on the way, then
  // gives it back the velocity it had. Farther than one step can carry a body (Box2D's
  // limit: 2 units), it jumps there instead.
  void MovePosition(glm::vec2 p);

  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::force);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformChanged() override;

 private:
  friend class Collider2D;
  friend class DistanceJoint2D;
  friend class PhysicsWorld;

  // The body, made on first need (a collider or joint may ask before this component woke).
  b2Body* EnsureBody();
  b2Body* body() const { return _body; }
  void ApplyEnabled();
  void ApplyMass();
  void RestyleColliders();
  // Colliders below the node that now belong to this body, or no longer do.
  void AdoptColliders();
  void ReleaseColliders();
  // Calls fn for every collider on the node or below (inactive ones included) whose
  // fixtures are on this body.
  void ForEachOwnCollider(const std::function<void(Collider2D&)>& fn);
  void BeforeStep(float seconds, glm::vec2 gravity);
  void AfterStep();
  // A static body that is neither being moved nor held on an axis: a step has nothing to do
  // for it before or after (nor to write back), so the world skips it.
  bool StepsAlone() const {
    return _bodyType == RigidbodyType2D::static_ && !_moving &&
           !HasAll(_constraints, RigidbodyConstraints2D::freezePositionX) &&
           !HasAll(_constraints, RigidbodyConstraints2D::freezePositionY);
  }
  void WriteBack();
  void WorldGone();
  int depth() const { return _depth; }

  RigidbodyType2D _bodyType = RigidbodyType2D::dynamic;
  glm::vec2 _velocity{0};
  float _angularVelocity = 0;
  RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::none;
  bool _simulated = true;
  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  float _gravityScale = 1;
  CollisionDetectionMode2D _collisionDetection = CollisionDetectionMode2D::discrete;
  std::shared_ptr<PhysicsMaterial2D> _material;

  b2Body* _body = nullptr;
  Ref<PhysicsWorld> _world;
  int _depth = 0;
  float _z = 0;          // the node's world z, kept through write-backs
  glm::vec2 _held{0};    // where frozen position axes stay
  bool _moving = false;  // MovePosition pending
  glm::vec2 _moveTarget{0};
  glm::vec2 _velocityBeforeMove{0};
  bool _writingBack = false;
  bool _awakeBeforeStep = false;
  bool _releasing = false;  // being destroyed: its colliders look for another body
};

}  // namespace engine
