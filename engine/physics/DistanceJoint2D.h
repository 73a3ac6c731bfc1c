#pragma once
// A distance joint from the body on this node to `connectedBody` (or, when that is empty,
// to a fixed point of the world): it holds the two anchors `distance` apart. With
// maxDistanceOnly it is a rope: only the maximum is enforced and the anchors may come
// closer. The Box2D joint exists while this component is enabled on an active node and
// both bodies exist; disabling it frees the joint, enabling it makes a new one.
#include <glm/glm.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class DistanceJoint2D : public Component {
 public:
  ~DistanceJoint2D() override;
  static void Describe(TypeBuilder<DistanceJoint2D>& t);

  // The body at the other end; empty: the joint holds to connectedAnchor in the world.
  Rigidbody2D* connectedBody() const { return _connectedBody.get(); }
  void connectedBody(Ref<Rigidbody2D> body);
  // Anchor on this body, in its local frame.
  glm::vec2 anchor() const { return _anchor; }
  void anchor(glm::vec2 a);
  // Anchor on the connected body, in its local frame (world point without one).
  glm::vec2 connectedAnchor() const { return _connectedAnchor; }
  void connectedAnchor(glm::vec2 a);
  // World units between the anchors.
  float distance() const { return _distance; }
  void distance(float d);
  bool maxDistanceOnly() const { return _maxDistanceOnly; }
  void maxDistanceOnly(bool on);
  // When on, every new joint takes the anchors' present distance as its distance.
  bool autoConfigureDistance() const { return _autoConfigureDistance; }
  void autoConfigureDistance(bool on) { _autoConfigureDistance = on; }
  // Whether the two connected bodies collide with each other.
  bool enableCollision() const { return _enableCollision; }
  void enableCollision(bool on);

  // True while a Box2D joint holds the bodies.
  bool connected() const { return _joint != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ContactRecorder;
  friend class PhysicsWorld;

  void Create();
  void Free();
  void Recreate();
  void ApplyLength();
  void WorldGone();

  Ref<Rigidbody2D> _connectedBody;
  glm::vec2 _anchor{0};
  glm::vec2 _connectedAnchor{0};
  float _distance = 1;
  bool _maxDistanceOnly = false;
  bool _autoConfigureDistance = true;
  bool _enableCollision = false;

  b2Joint* _joint = nullptr;
  Ref<PhysicsWorld> _world;
};

}  // namespace engine
