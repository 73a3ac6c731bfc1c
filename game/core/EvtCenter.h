#pragma once
// The broadcast bus between subsystems: for each Evt an ordered list of listeners, called
// synchronously with the emitter's arguments. The center comes into being with the first
// On (on "singletones" unless the scene has one); before that Emit and Off do nothing and
// create nothing. Lists are created on first registration and never removed. Every Emit is
// traced as "evt NAME", delivered or not.
#include <cstddef>
#include <map>
#include <memory>

#include "game/core/Evt.h"
#include "game/core/EvtArgs.h"
#include "game/core/GameEvent.h"
#include "game/core/Listener.h"
#include "game/core/MonoSingleton.h"

namespace game {

class EvtCenter : public MonoSingleton<EvtCenter> {
 public:
  // EvtCenter::On(Evt::nextStage, this, &Stage::StartStage)
  template <typename Owner, typename Handler>
  static void On(Evt evt, Owner* owner, Handler handler) {
    On(evt, Listener(owner, handler));
  }
  template <typename Owner, typename Handler>
  static void Off(Evt evt, Owner* owner, Handler handler) {
    Off(evt, Listener(owner, handler));
  }

  static void On(Evt evt, const Listener& listener);
  // Removes every registration equal to `listener`.
  static void Off(Evt evt, const Listener& listener);
  static void Emit(Evt evt, const EvtArgs& para = {});

  // Registrations currently held for `evt`; 0 when there is no center or no list.
  static size_t ListenerCount(Evt evt);

 private:
  // Lists are shared with a delivery in progress, which keeps its list alive even if a
  // listener tears the center down.
  std::map<Evt, std::shared_ptr<GameEvent>> eventDictionary;
};

}  // namespace game
