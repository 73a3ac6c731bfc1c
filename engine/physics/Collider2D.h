#pragma once
// Base of the 2D colliders: the shape a node adds to the body of the nearest Rigidbody2D
// on it or above it, or to a static body of its own when there is none. Its shape is
// given in the node's local space, so it follows the node's world scale; it is rebuilt
// when the node's scale or its placement under the body changes. A trigger collider only
// reports overlaps (OnTriggerEnter2D / OnTriggerExit2D) and is passed through.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Affine2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// One piece of a collider's shape, in the node's local space.
struct ColliderShape {
  enum class Kind { circle, polygon, chain };
  Kind kind = Kind::circle;
  glm::vec2 center{0};            // circle
  float radius = 0;               // circle
  std::vector<glm::vec2> points;  // polygon (any simple polygon) or chain (open polyline)
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return _isTrigger; }
  void isTrigger(bool on);
  // Shifts the shape in the node's local space.
  glm::vec2 offset() const { return _offset; }
  void offset(glm::vec2 v);
  // This collider's own material; when null, the body's, else the default.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return _material; }
  void sharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
  // The body this collider belongs to; null when it has a static body of its own.
  Rigidbody2D* attachedRigidbody() const { return _rigidbody.get(); }
  // Whether a world point lies inside the shape as the physics world has it now.
  bool OverlapPoint(glm::vec2 worldPoint) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformChanged() override;

  template <typename T>
  static void DescribeCollider(TypeBuilder<T>& t) {
    t.template Setter<bool>("isTrigger", &Collider2D::isTrigger)
        .template Setter<glm::vec2>("offset", &Collider2D::offset)
        .template Setter<std::shared_ptr<PhysicsMaterial2D>>("sharedMaterial",
                                                             &Collider2D::sharedMaterial);
  }

 protected:
  // The shape, in the node's local space, offset included.
  virtual void Shapes(std::vector<ColliderShape>& out) const = 0;
  // Call after a change to the shape's own parameters.
  void Rebuild();

 private:
  friend class ContactRecorder;
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  bool attached() const { return _body != nullptr; }
  void Attach();
  void Detach();
  void Reattach();
  // New fixtures for the shape at `placement`, and the body's mass made to match them.
  void Refit(const Affine2D& placement);
  void CreateFixtures(const Affine2D& placement);
  void DestroyFixtures();
  // This collider's material, else its body's, else the default.
  const PhysicsMaterial2D& Material() const;
  void Restyle();
  void ForgetFixture(b2Fixture* fixture);
  // Drops every tie to the body and world, freeing nothing (detached, or the world is gone).
  void WorldGone();
  Rigidbody2D* FindRigidbody() const;
  Affine2D Placement() const;

  bool _isTrigger = false;
  glm::vec2 _offset{0};
  std::shared_ptr<PhysicsMaterial2D> _material;

  Ref<PhysicsWorld> _world;
  Ref<Rigidbody2D> _rigidbody;
  b2Body* _body = nullptr;  // the rigidbody's, or our own static one
  bool _ownBody = false;
  std::vector<b2Fixture*> _fixtures;
  Affine2D _placement;  // where the fixtures were built
};

}  // namespace engine
