#pragma once
// One registration with the event center: an owner object and one of its member functions,
// taking the event's arguments or nothing. Two listeners built from the same owner and
// member function are equal, so Off removes what On added without keeping a handle. For
// an owner that is a scene object the listener keeps its life token, so a destroyed owner
// is never called. It does not own the owner.
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"

namespace game {

class Listener {
 public:
  // Class is Owner or one of its bases.
  template <typename Owner, typename Class>
  Listener(Owner* owner, void (Class::*handler)(const EvtArgs&)) {
    Bind<Owner, void (Owner::*)(const EvtArgs&)>(owner, handler);
  }
  template <typename Owner, typename Class>
  Listener(Owner* owner, void (Class::*handler)()) {
    Bind<Owner, void (Owner::*)()>(owner, handler);
  }

  void Call(const EvtArgs& args) const { _thunk(_owner, _handler.data(), args); }
  // True once a scene-object owner has been destroyed.
  bool ownerGone() const { return _ownerToken && !_ownerToken->alive; }

  friend bool operator==(const Listener& a, const Listener& b) {
    return a._owner == b._owner && a._thunk == b._thunk && a._handler == b._handler;
  }

 private:
  using Thunk = void (*)(void* owner, const std::byte* handler, const EvtArgs& args);
  // Big enough for a member function pointer on every ABI we build for.
  static constexpr size_t kHandlerBytes = 4 * sizeof(void*);

  template <typename Owner, typename Member>
  void Bind(Owner* owner, Member handler) {
    static_assert(sizeof(Member) <= kHandlerBytes);
    _owner = owner;
    if constexpr (std::is_base_of_v<engine::Object, Owner>)
      if (owner) _ownerToken = owner->token();
    // The handler is converted to a member of Owner first, so its bytes name one function.
    std::memcpy(_handler.data(), &handler, sizeof(Member));
    _thunk = &Invoke<Owner, Member>;
  }

  template <typename Owner, typename Member>
  static void Invoke(void* owner, const std::byte* bytes, const EvtArgs& args) {
    Member handler;
    std::memcpy(&handler, bytes, sizeof(Member));
    Owner* o = static_cast<Owner*>(owner);
    if constexpr (std::is_invocable_v<Member, Owner*, const EvtArgs&>)
      (o->*handler)(args);
    else
      (o->*handler)();
  }

  void* _owner = nullptr;
  std::shared_ptr<engine::LifeToken> _ownerToken;
  Thunk _thunk = nullptr;
  std::array<std::byte, kHandlerBytes> _handler{};
};

}  // namespace game
