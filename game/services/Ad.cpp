/*
 * Brackets each ad request with adShow and adHide, which Audio uses to mute and unmute, and leaves
 * the showing to IS. The outcome comes back through one wrapper that traces it, emits adHide and
 * then calls the caller.
 */
#include "game/services/Ad.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "game/core/EvtCenter.h"
#include "game/services/IS.h"

namespace game {
namespace {

const char* KindText(AdType type) {
  switch (type) {
    case AdType::video:
      return "video";
    case AdType::inter:
      return "inter";
    default:
      return "banner";
  }
}

}  // namespace

void Ad::Start() { IS::InitService(); }

bool Ad::IsReady(AdType type) {
  switch (type) {
    case AdType::video:
      return IS::IsVideoReady();
    case AdType::inter:
      return IS::IsInterReady();
    default:
      return IS::IsBannerReady();
  }
}

void Ad::Show(AdType type, std::function<void(AdRet)> callback) {
  // Must come first: IS can answer notready inside the call, and adHide would then precede adShow.
  EvtCenter::Emit(Evt::adShow);
  auto wrapper = [kind = KindText(type), callback = std::move(callback)](AdRet ret) {
    engine::Trace::Write("ad", fmt::format("{} {}", kind, engine::EnumName(ret)));
    EvtCenter::Emit(Evt::adHide);
    if (callback) callback(ret);
  };
  switch (type) {
    case AdType::inter:
      IS::ShowInterstitial(std::move(wrapper));
      break;
    case AdType::video:
      IS::ShowVideo(std::move(wrapper));
      break;
    // A banner has no outcome to wait for, so showed is reported at once.
    default:
      IS::ShowBanner();
      wrapper(AdRet::showed);
      break;
  }
}

}  // namespace game
