#pragma once
// The 2D physics world of the current scene, on Box2D: gravity, the fixed step and the
// dispatch of contact and trigger callbacks. It lives as a component on a hidden
// persistent root node "PhysicsWorld", made on first use, so it goes away with its scene
// (Scene::Reset) and survives loading another scene file. It installs itself into the
// main loop's physics phase. Bodies, colliders and joints register with it; it is not a
// place for game rules.
//
// Each tick it adds the tick's game time to an accumulator and runs as many fixed
// steps of Time::fixedDeltaTime() as fit, at most kMaxStepsPerFrame (the rest of a long
// stall is dropped rather than caught up). After each step: frozen axes are held, bodies
// write their pose back to their nodes, then contact-begin and trigger enter/exit
// callbacks go to every component of each node involved, in the order the contacts
// began. Callbacks never run inside Box2D's step; a body destroyed inside one is taken
// out of the simulation at once and freed after the dispatch.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactRecorder;
class DistanceJoint2D;
class Rigidbody2D;
struct ContactEvent;

class PhysicsWorld final : public Component {
 public:
  static constexpr int kMaxStepsPerFrame = 8;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  // Made by Current(); do not add this component by hand.
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the current scene, made on first use.
  static PhysicsWorld& Current();

  // World units per second squared; (0, -9.81) until set.
  glm::vec2 gravity() const;
  void gravity(glm::vec2 g);

  // Runs the fixed steps that `gameSeconds` more of game time allows, each followed by its
  // callbacks. The main loop's physics hook calls it with Time::deltaTime().
  void Advance(float gameSeconds);

  // Fixed steps run since the world was made.
  uint64_t stepCount() const { return _stepCount; }
  // Box2D bodies in the world, its own ground body included.
  int bodyCount() const;
  // A hash of the exact bits of every body's position, angle and velocities, in the
  // world's body order, folded into `seed`: two runs that agree to the last bit agree here.
  uint64_t StateHash(uint64_t seed) const;

  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class ContactRecorder;
  friend class DistanceJoint2D;
  friend class Rigidbody2D;

  b2World* b2() const { return _world.get(); }
  // A static body at the origin, for joints connected to a point of the world.
  b2Body* ground() const { return _ground; }
  bool busy() const { return _dispatching > 0; }

  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  void Add(DistanceJoint2D* joint);
  void Remove(DistanceJoint2D* joint);
  // Takes a body out of the world: at once, or, while callbacks run, out of the simulation
  // now and freed after the dispatch.
  void DestroyBody(b2Body* body);

  void FixedStep(float seconds);
  void Dispatch();
  void DispatchOne(const ContactEvent& event);
  void FreeDoomed();
  void Teardown();

  std::unique_ptr<ContactRecorder> _recorder;
  std::unique_ptr<b2World> _world;
  b2Body* _ground = nullptr;
  int _hook = 0;
  double _accumulator = 0;
  uint64_t _stepCount = 0;
  int _dispatching = 0;
  std::vector<Rigidbody2D*> _bodies;    // parents before children, for the write-back
  std::vector<Rigidbody2D*> _stepping;  // those of _bodies the current step looks after
  std::vector<Collider2D*> _colliders;
  std::vector<DistanceJoint2D*> _joints;
  std::vector<b2Body*> _doomed;
};

}  // namespace engine
