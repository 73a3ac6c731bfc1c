#pragma once
// Sends analytics event ids to the host activity's static onFlurryEvt(String), as decimal
// text, one call per event (no queueing, batching or de-duplication), fire-and-forget. Each
// send is also traced as "analytics ID". Found in the scene or made on "singletones" at the
// first send.
#include <cstdint>
#include <string>

#include "game/core/MonoSingleton.h"
#include "game/services/HostActivity.h"

namespace game {

class Flurry : public MonoSingleton<Flurry> {
 public:
  static void OnEvt(int32_t id);

 private:
  std::string _class{HostActivity::className};  // target of the calls
};

}  // namespace game
