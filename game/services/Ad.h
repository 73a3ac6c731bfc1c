#pragma once
// The facade the game calls for ads: whether one is ready, and showing one with exactly one
// outcome for the caller. adShow is emitted before any ad is requested and adHide just
// before the outcome reaches the caller. It sits in the main scene, and its start brings up
// the ad service; it holds no ad state itself (IS does).
#include <functional>

#include "game/core/MonoSingleton.h"
#include "game/services/AdType.h"

namespace game {

class Ad : public MonoSingleton<Ad> {
 public:
  // video: a rewarded video is available; inter: an interstitial is loaded; anything else:
  // a banner has loaded.
  static bool IsReady(AdType type);
  // Shows an ad of `type`; `callback` gets the one outcome, now or from a later SDK event.
  // A value outside AdType is shown as the banner.
  static void Show(AdType type, std::function<void(AdRet)> callback);

  void Start() override;
};

}  // namespace game
