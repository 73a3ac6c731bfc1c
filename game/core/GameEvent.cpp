/*
 * Keeps one event's listeners by swapping in a new vector at each change. Add and Remove edit a
 * copy and then replace the shared pointer, while Invoke walks the vector it pinned at its start.
 */
#include "game/core/GameEvent.h"

#include <algorithm>

namespace game {

void GameEvent::Add(const Listener& listener) {
  auto next = std::make_shared<List>(*_listeners);
  std::erase_if(*next, [](const Listener& l) { return l.ownerGone(); });
  next->push_back(listener);
  _listeners = std::move(next);
}

void GameEvent::Remove(const Listener& listener) {
  if (std::find(_listeners->begin(), _listeners->end(), listener) == _listeners->end()) return;
  auto next = std::make_shared<List>(*_listeners);
  std::erase(*next, listener);
  _listeners = std::move(next);
}

void GameEvent::Invoke(const EvtArgs& args) {
  const std::shared_ptr<const List> snapshot = _listeners;
  bool sawGone = false;
  for (const Listener& l : *snapshot) {
    // Checked at each call: an earlier listener may have destroyed this one's owner.
    if (l.ownerGone()) {
      sawGone = true;
      continue;
    }
    l.Call(args);
  }
  if (!sawGone) return;
  // Copied from the current list, not from the snapshot, so what listeners added or removed during
  // this delivery is kept.
  auto next = std::make_shared<List>(*_listeners);
  std::erase_if(*next, [](const Listener& l) { return l.ownerGone(); });
  _listeners = std::move(next);
}

}  // namespace game
