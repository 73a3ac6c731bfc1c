#pragma once
// The ordered listener list of one event. Delivery works on the list as it was when it
// began, so listeners added or removed meanwhile count from the next delivery, and nested
// deliveries of the same event are safe. Listeners whose owner was destroyed are skipped and
// dropped.
#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/EvtArgs.h"
#include "game/core/Listener.h"

namespace game {

class GameEvent {
 public:
  // Appends; a listener added twice is called twice.
  void Add(const Listener& listener);
  // Removes every registration equal to `listener`.
  void Remove(const Listener& listener);
  // Calls every listener in registration order, each completing before the next.
  void Invoke(const EvtArgs& args);
  size_t size() const { return _listeners->size(); }

 private:
  using List = std::vector<Listener>;
  // Copied on change, never changed in place: a delivery holds the list it began with, and
  // events emitted every frame cost no copy.
  std::shared_ptr<const List> _listeners = std::make_shared<const List>();
};

}  // namespace game
