#pragma once
// Base of the plain (non-component) singletons: one T per type, built with its default
// constructor on first access and initialised once per instance. It owns that instance for
// the rest of the run; it is not a scene object and nothing destroys it.
#include <memory>

namespace game {

template <typename T>
class Singleton {
 public:
  virtual ~Singleton() = default;
  // Runs once, right after the instance is stored in the slot.
  virtual void Init() {}

  // Drops the instance so the next access builds a fresh one (tests only).
  static void ResetForTests() { _instance.reset(); }

 protected:
  static T& _inst() {
    if (!_instance) {
      // Stored before Init, so an Init that reaches the singleton finds this instance.
      _instance = std::make_unique<T>();
      _instance->Init();
    }
    return *_instance;
  }

  static inline std::unique_ptr<T> _instance;
};

}  // namespace game
