#pragma once
// A piece of behaviour attached to a node. The node owns it. Lifecycle, in order: Awake
// (creation phase, when first active) → OnEnable → Start (before its first Update, after
// every creation phase of the scene) → Update / LateUpdate each frame → OnDisable →
// OnDestroy. A destroyed component never receives another callback or routine step.
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class Node;
struct Collision2D;
class Collider2D;

class Component : public Object {
 public:
  ~Component() override;

  Node* node() const { return _node; }
  // The behaviour's own switch; callbacks run only while enabled and the node is active.
  bool enabled() const { return _enabled; }
  void enabled(bool v);
  bool isActiveAndEnabled() const;

  // The first live T on this component's node.
  template <typename T>
  T* GetComponent() const {
    return static_cast<T*>(
        FirstOnNode([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
  }

  // Starts a timed routine owned by this component; its first step runs inside this call.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only tell the scene that this component has none, so that it is not
  // called every frame for nothing: an override never calls them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Physics callbacks, dispatched after the step to every component of the node.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  // Called when the node or one of its ancestors was moved, turned or scaled by code,
  // for components that asked for it with WatchTransform(true).
  virtual void OnTransformChanged() {}

 protected:
  void WatchTransform(bool on) { _watchTransform = on; }

 private:
  friend class Node;
  friend class Scene;
  // On an active node: Awake once, OnEnable when enabled, then queued for Start. Each step
  // only while the component lives and its node stays active (a callback may change both).
  void Wake();
  // Out of line, so that this header needs only a declaration of Node.
  Component* FirstOnNode(bool (*match)(const Component*)) const;

  Node* _node = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable delivered and not yet matched by OnDisable
  bool _destroying = false;    // OnDestroy is being or has been delivered
  bool _watchTransform = false;
  bool _noUpdate = false;  // the base Update ran: there is no override
  bool _noLateUpdate = false;
};

}  // namespace engine
