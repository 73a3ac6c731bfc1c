#pragma once
// Base of everything that lives in the scene tree (nodes and components) and the Ref<T>
// handle that the rest of the code keeps instead of raw pointers: a Ref reads empty from the
// moment its object is destroyed, although the memory is freed only at the end of the tick
// (each tick frees what it destroyed, however many ticks a display frame runs).
#include <memory>
#include <type_traits>

#include "engine/core/LifeToken.h"

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // False once Destroy has been called on the object or on a node above it.
  bool alive() const { return _token->alive; }
  const std::shared_ptr<LifeToken>& token() const { return _token; }

  // Destroys a node (with its subtree) or a component: detached and dead at once, freed at
  // the end of the tick. With a delay, the same happens that many game seconds later.
  static void Destroy(Object* object, float delaySeconds = 0);

 private:
  friend class Node;
  friend class Scene;
  void MarkDestroyed() { _token->alive = false; }

  std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _ptr(object), _token(object ? object->token() : nullptr) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _ptr(other.get()), _token(_ptr ? other.token() : nullptr) {}

  T* get() const { return _token && _token->alive ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::shared_ptr<LifeToken>& token() const { return _token; }
  void reset() {
    _ptr = nullptr;
    _token.reset();
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
