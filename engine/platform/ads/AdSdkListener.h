#pragma once
// Receives the events of an ad-mediation SDK; each method is one event, named as the SDK
// names it, and does nothing unless overridden. Events arrive on the main thread during a
// frame, in whatever order the SDK reports them (a reward may come before or after its
// close). A listener may call the SDK from inside an event (to load the next ad, say), but
// must not replace or destroy the SDK there, and must Unsubscribe before it is destroyed.
#include <functional>

#include "engine/platform/ads/AdTypes.h"

namespace engine {

class AdSdkListener {
 public:
  virtual ~AdSdkListener() = default;

  // Rewarded video.
  virtual void RewardedVideoAdOpenedEvent() {}
  virtual void RewardedVideoAdClosedEvent() {}
  virtual void RewardedVideoAvailabilityChangedEvent(bool /*available*/) {}
  virtual void RewardedVideoAdStartedEvent() {}
  virtual void RewardedVideoAdEndedEvent() {}
  // The player earned the reward; may come before or after the close.
  virtual void RewardedVideoAdRewardedEvent(const AdPlacement& /*placement*/) {}
  virtual void RewardedVideoAdShowFailedEvent(const AdError& /*error*/) {}

  // Interstitial.
  virtual void InterstitialAdReadyEvent() {}
  virtual void InterstitialAdLoadFailedEvent(const AdError& /*error*/) {}
  // The ad is on screen; it may still be showing for a while.
  virtual void InterstitialAdShowSucceededEvent() {}
  virtual void InterstitialAdShowFailedEvent(const AdError& /*error*/) {}
  virtual void InterstitialAdClickedEvent() {}
  virtual void InterstitialAdOpenedEvent() {}
  virtual void InterstitialAdClosedEvent() {}

  // Banner.
  virtual void BannerAdClickedEvent() {}
  virtual void BannerAdLoadedEvent() {}
  virtual void BannerAdLoadFailedEvent(const AdError& /*error*/) {}
};

// One event bound to its arguments, delivered to a listener.
using AdEvent = std::function<void(AdSdkListener&)>;

}  // namespace engine
