/*
 * Without an instance the event is dropped before the trace, so a traced id also reaches the
 * bridge call.
 */
#include "game/services/Flurry.h"

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"

namespace game {

void Flurry::OnEvt(int32_t id) {
  Flurry* self = _inst();
  if (!self) return;
  std::string text = std::to_string(id);
  engine::Trace::Write("analytics", text);
  engine::HostBridge::CallStaticVoid(self->_class, "onFlurryEvt", text);
}

}  // namespace game
