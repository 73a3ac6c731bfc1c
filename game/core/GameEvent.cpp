#include "game/core/GameEvent.h"

#include <algorithm>

namespace game {

void GameEvent::Add(const Listener& listener) {
  std::erase_if(_listeners, [](const Listener& l) { return l.ownerGone(); });
  _listeners.push_back(listener);
}

void GameEvent::Remove(const Listener& listener) { std::erase(_listeners, listener); }

void GameEvent::Invoke(const EvtArgs& args) {
  const std::vector<Listener> snapshot = _listeners;
  bool sawGone = false;
  for (const Listener& l : snapshot) {
    // Checked at each call: an earlier listener may have destroyed this one's owner.
    if (l.ownerGone()) {
      sawGone = true;
      continue;
    }
    l.Call(args);
  }
  if (sawGone) std::erase_if(_listeners, [](const Listener& l) { return l.ownerGone(); });
}

}  // namespace game
