#pragma once
// The integration with the ad-mediation SDK: starts it (and the deep-link SDK) once, asks it
// what is available, shows ads, and turns its events into exactly one outcome for each show.
// The first event that tells the outcome decides it, but the caller hears it only once the ad
// has left the screen (closed, or failed to show): until then the game's time holds, so
// nothing of the game goes on under an ad. At most one video and one interstitial show are
// pending at a time; a failed interstitial load is asked again at once, then after a growing
// wait. It does not announce ads to the game (Ad does) and keeps no ad state the SDK knows.
#include <functional>
#include <optional>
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
  // Shows a rewarded video when one is available; the outcome comes later, when the video
  // has left the screen. Otherwise `callback` gets notready at once. A callback still pending
  // from an earlier show is dropped, never called.
  static void ShowVideo(Callback callback);
  // The same for an interstitial.
  static void ShowInterstitial(Callback callback);
  static void ShowBanner();
  static void HideBanner();

  // An ad this service showed covers the screen (from the show request to its close).
  static bool covering();
  // Seconds between a failed interstitial load and the next request: none after the first
  // failure in a row, then 1 s doubling up to 60 s.
  static float RetryWait(int failuresInARow);

  // Drops the pending shows, the load retries and the banner state (tests only).
  static void ResetForTests();

  void Update() override;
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
  // One kind's show from the request until the ad has left the screen.
  struct PendingShow {
    Callback callback;
    std::optional<AdRet> outcome;  // told by the first event that tells it
    bool onScreen;                 // value-initialised: false
  };

  static void LoadInterstitial();
  // Starts `show` for `callback`, replacing (never calling) one still pending.
  static void Begin(PendingShow& show, Callback callback);
  // The first event that tells the outcome decides it; the ad stays up.
  static void Decide(PendingShow& show, AdRet outcome);
  // The ad has left the screen: the game's time runs again and the caller hears the decided
  // outcome (`fallback` when none was told). The slot is emptied before the call.
  static void Finish(PendingShow& show, AdRet fallback);
  static void HoldGameWhileCovered();

  static inline std::string _appKey;
  static inline bool bannerReady = false;
  static inline PendingShow _video{};
  static inline PendingShow _inter{};
  // Interstitial loads failed since the last one that loaded, and when (real seconds since
  // start) the next request is due; negative: none is.
  static inline int _interLoadFailures = 0;
  static inline double _interRetryAt = -1;
  // The SDKs were started by this instance, which is on the ad SDK's listener list.
  bool _initialised = false;
};

}  // namespace game
