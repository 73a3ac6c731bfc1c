#pragma once
// The integration with the ad-mediation SDK: starts it (and the deep-link SDK) once, asks it
// what is available, shows ads, and turns its events into exactly one outcome for each show:
// the pending callback of a kind is cleared before it is called, so no later event can reach
// it again. At most one video and one interstitial outcome are pending at a time. It does not
// announce ads to the game (Ad does) and keeps no ad state the SDK already knows.
#include <functional>
#include <string>

#include "engine/platform/ads/AdSdkListener.h"
#include "game/core/MonoSingleton.h"
#include "game/services/AdType.h"

namespace game {

class IS : public MonoSingleton<IS>, public engine::AdSdkListener {
 public:
  using Callback = std::function<void(AdRet)>;

  // The SDK's application key, passed to its init. The boot sets it before the ad service
  // starts.
  static const std::string& appKey() { return _appKey; }
  static void appKey(std::string key) { _appKey = std::move(key); }

  // Initialises the SDK on the instance (made on first access), then starts the deep-link
  // SDK. Run when Ad starts; later calls find the instance initialised and do nothing.
  static void InitService();
  static bool IsVideoReady();
  static bool IsInterReady();
  static bool IsBannerReady();
  // Shows a rewarded video when one is available; the outcome comes later through the SDK's
  // events. Otherwise `callback` gets notready at once. A callback still pending from an
  // earlier show is dropped, never called.
  static void ShowVideo(Callback callback);
  // The same for an interstitial.
  static void ShowInterstitial(Callback callback);
  static void ShowBanner();
  static void HideBanner();

  // Drops the pending callbacks and the banner state (tests only).
  static void ResetForTests();

  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // SDK events.
  void RewardedVideoAdOpenedEvent() override;
  void RewardedVideoAdClosedEvent() override;
  void RewardedVideoAvailabilityChangedEvent(bool canShowAd) override;
  void RewardedVideoAdStartedEvent() override;
  void RewardedVideoAdEndedEvent() override;
  void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement) override;
  void RewardedVideoAdShowFailedEvent(const engine::AdError& error) override;
  void InterstitialAdReadyEvent() override;
  void InterstitialAdLoadFailedEvent(const engine::AdError& error) override;
  void InterstitialAdShowSucceededEvent() override;
  void InterstitialAdShowFailedEvent(const engine::AdError& error) override;
  void InterstitialAdClickedEvent() override;
  void InterstitialAdOpenedEvent() override;
  void InterstitialAdClosedEvent() override;
  void BannerAdClickedEvent() override;
  void BannerAdLoadedEvent() override;
  void BannerAdLoadFailedEvent(const engine::AdError& error) override;

 private:
  // Steps of the instance's start-up, in the SDK's required order.
  void InitSdk();
  static void LoadInterstitial();
  // Hands `outcome` to the pending callback, if any, which is emptied first.
  static void Resolve(Callback& pending, AdRet outcome);

  static inline std::string _appKey;
  static inline bool bannerReady = false;
  static inline Callback _videoCB;
  static inline Callback _interCB;
  // The SDKs were started by this instance, which is on the ad SDK's listener list.
  bool _initialised = false;
};

}  // namespace game
