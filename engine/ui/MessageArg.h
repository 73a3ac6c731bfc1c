#pragma once
// One untyped argument of a call delivered by method name (Messages): a bool, a number, a
// string, a node or component (held by handle, so a destroyed one reads as null), or any other
// value. The receiving method's parameter type decides how it is read: numbers convert between
// integer and floating types, a component converts to any of its classes.
#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Node;

class MessageArg {
 public:
  MessageArg() = default;
  MessageArg(bool v) : _value(v) {}
  template <typename N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) MessageArg(N v) {
    if constexpr (std::is_integral_v<N>) {
      _value = static_cast<std::int64_t>(v);
    } else {
      _value = static_cast<double>(v);
    }
  }
  MessageArg(std::string v) : _value(std::move(v)) {}
  MessageArg(const char* v) : _value(std::string(v)) {}
  MessageArg(Node* v);
  template <typename C>
  requires std::is_base_of_v<Component, C> MessageArg(C* v)
      : _value(Ref<Component>(static_cast<Component*>(v))) {}
  // Any other value, read back only as its own type.
  template <typename V>
  static MessageArg Of(V v) {
    MessageArg arg;
    arg._value = std::any(std::move(v));
    return arg;
  }

  // Reads the argument as P; false when it is of another kind.
  template <typename P>
  bool To(P& out) const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Node>, Ref<Component>,
               std::any>
      _value;
};

using MessageArgs = std::vector<MessageArg>;

template <typename P>
bool MessageArg::To(P& out) const {
  if constexpr (std::is_same_v<P, bool>) {
    if (const bool* v = std::get_if<bool>(&_value)) return out = *v, true;
    return false;
  } else if constexpr (std::is_arithmetic_v<P>) {
    if (const std::int64_t* v = std::get_if<std::int64_t>(&_value))
      return out = static_cast<P>(*v), true;
    if (const double* v = std::get_if<double>(&_value)) return out = static_cast<P>(*v), true;
    return false;
  } else if constexpr (std::is_same_v<P, std::string>) {
    if (const std::string* v = std::get_if<std::string>(&_value)) return out = *v, true;
    return false;
  } else if constexpr (std::is_same_v<P, Node*>) {
    if (const Ref<Node>* v = std::get_if<Ref<Node>>(&_value)) return out = v->get(), true;
    return false;
  } else if constexpr (std::is_pointer_v<P> &&
                       std::is_base_of_v<Component, std::remove_pointer_t<P>>) {
    const Ref<Component>* v = std::get_if<Ref<Component>>(&_value);
    if (!v) return false;
    if (!v->get()) return out = nullptr, true;
    out = dynamic_cast<P>(v->get());
    return out != nullptr;
  } else {
    const std::any* v = std::get_if<std::any>(&_value);
    const P* held = v ? std::any_cast<P>(v) : nullptr;
    if (!held) return false;
    out = *held;
    return true;
  }
}

}  // namespace engine
