#pragma once
// Base of the singleton components: one live T per type, reached through the static slot.
// An instance placed in the scene is found there; otherwise one is added to the persistent
// node "singletones". The slot holds a Ref, so an instance whose node was destroyed counts
// as absent and the next access finds or makes another. It does not own the instance: the
// instance's node does.
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseFunc.h"

namespace game {

template <typename T>
class MonoSingleton : public engine::Component {
 public:
  // Runs each time the slot is filled, so once per instance.
  virtual void Init() {}

 protected:
  // The live instance: the slot's, else an active T in the scene, else a new T on
  // "singletones". Null only if the instance destroys itself while being set up.
  static T* _inst() {
    if (T* live = _instance.get()) return live;
    T* found = engine::Scene::Current().FindComponent<T>();
    if (!found) {
      engine::Node* holder = BaseFunc::FindNode("singletones", true, true);
      auto made = std::make_unique<T>();
      found = made.get();
      BaseFunc::AddComponentObject(holder, std::move(made));
      // The new component's creation phase may have reached this lookup already and
      // filled the slot (and run Init) itself.
      if (T* live = _instance.get()) return live;
    }
    _instance = found;
    found->Init();
    return _instance.get();
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace game
