#include "game/services/Ad.h"

#include "game/core/EvtCenter.h"

// Placeholder until the ad service lands: nothing is ever ready.
namespace game {

bool Ad::IsReady(AdType) { return false; }

void Ad::Show(AdType, std::function<void(AdRet)> callback) {
  EvtCenter::Emit(Evt::adShow);
  EvtCenter::Emit(Evt::adHide);
  if (callback) callback(AdRet::notready);
}

}  // namespace game
