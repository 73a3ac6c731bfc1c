/*
 * Forwards vibration requests to the host through one shared instance. Without an instance the
 * setters and requests do nothing and the getters return 0. Short and Long differ only in the
 * stored length they hand to Send, which reads the player's option anew for each request.
 */
#include "game/services/Vibrate.h"

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"
#include "game/progress/Options.h"

namespace game {

// Both lengths are stored as given, with no range check, and apply from the next request on.
void Vibrate::SetTime(int64_t shortMillSec, int64_t longMillSec) {
  if (Vibrate* self = _inst()) {
    self->_shortMillSec = shortMillSec;
    self->_longMillSec = longMillSec;
  }
}

void Vibrate::Short() {
  if (Vibrate* self = _inst()) self->Send(self->_shortMillSec);
}

void Vibrate::Long() {
  if (Vibrate* self = _inst()) self->Send(self->_longMillSec);
}

int64_t Vibrate::shortMillSec() {
  Vibrate* self = _inst();
  return self ? self->_shortMillSec : 0;
}

int64_t Vibrate::longMillSec() {
  Vibrate* self = _inst();
  return self ? self->_longMillSec : 0;
}

void Vibrate::Send(int64_t millSec) const {
  // Switched off by the player: nothing reaches the host.
  if (!Options::vibrate()) return;
  engine::Trace::Write("vibrate", std::to_string(millSec));
  engine::HostBridge::CallStaticVoid(_class, "vibrate", millSec);
}

}  // namespace game
