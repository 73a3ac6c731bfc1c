/*
 * Turns activation and enabling into Awake, OnEnable and OnDisable calls, each guarded by a flag,
 * and hands the component to its scene's queue for Start. Routines are started with this component
 * as owner and its life token.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Component* Component::FirstOnNode(bool (*match)(const Component*)) const {
  if (!_node) return nullptr;
  for (auto& c : _node->components())
    if (c->alive() && match(c.get())) return c.get();
  return nullptr;
}

void Component::Update() { _noUpdate = true; }
void Component::LateUpdate() { _noLateUpdate = true; }

void Component::enabled(bool v) {
  if (_enabled == v) return;
  _enabled = v;
  if (!alive() || !_node || !_node->activeInHierarchy() || !_awoken) return;
  if (v && !_enableCalled) {
    Wake();
  } else if (!v && _enableCalled) {
    // Cleared before the callback, so an OnDisable that enables the component again reaches Wake
    // and gets a matching OnEnable.
    _enableCalled = false;
    OnDisable();
  }
}

void Component::Wake() {
  if (!_awoken) {
    _awoken = true;
    Awake();
  }
  if (alive() && _enabled && !_enableCalled && _node->activeInHierarchy()) {
    _enableCalled = true;
    OnEnable();
  }
  // Queued even while disabled: RunStarts keeps the entry until the component is active and
  // enabled.
  if (alive() && !_started) _node->scene()->QueueStart(this);
}

bool Component::isActiveAndEnabled() const {
  return alive() && _enabled && _node && _node->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!alive()) return {};
  return Routines::Start(std::move(routine), this, token());
}

void Component::StopRoutine(RoutineHandle& handle) { Routines::Stop(handle); }

void Component::StopAllRoutines() { Routines::StopAllOf(this); }

}  // namespace engine
