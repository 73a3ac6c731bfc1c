#pragma once
// The ad-mediation SDK as the game sees it: the operations it calls and the events it
// subscribes to. Back ends: DesktopAdSdk (the simulator, the default here), ScriptedAdSdk
// (tests), a phone's real SDK. Owns its listener list, not the listeners. Main thread only.
// The application key is the caller's (the game reads it from configuration); no back end
// has one built in. Nothing here writes to the trace: only the game knows an ad's outcome.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ads/AdSdkListener.h"
#include "engine/platform/ads/AdTypes.h"

namespace engine {

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // The SDK in force: a DesktopAdSdk with fill `ready` until Use installs another.
  static AdSdk& Current();
  // Installs `sdk` in place of the current one, which is destroyed with its subscriptions;
  // install it before the game starts its ad service. Never from inside an SDK event.
  static void Use(std::unique_ptr<AdSdk> sdk);

  // Whether rewards are reported to the app (true) rather than only to a server.
  virtual void SetClientSideCallbacks(bool on) = 0;
  virtual std::string AdvertiserId() = 0;
  // The version text of the engine the SDK runs in.
  virtual std::string EngineVersion() = 0;
  // Starts the SDK with the application key for the listed ad units; a rewarded video
  // starts loading by itself from here on.
  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  // Checks the set-up and logs what it finds.
  virtual void ValidateIntegration() = 0;

  // Adds a listener to every later event (once, however often it is added).
  virtual void Subscribe(AdSdkListener* listener);
  virtual void Unsubscribe(AdSdkListener* listener);

  // Answered later by BannerAdLoadedEvent or BannerAdLoadFailedEvent.
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  // Answered later by InterstitialAdReadyEvent or InterstitialAdLoadFailedEvent.
  virtual void LoadInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void OnApplicationPause(bool paused) = 0;

 protected:
  // Delivers `event` to every listener, in subscription order. A listener that unsubscribes
  // during delivery gets nothing more; one that subscribes gets the next event.
  void Emit(const AdEvent& event);
  // Emit(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, true).
  template <typename... Params, typename... Args>
  void Emit(void (AdSdkListener::*event)(Params...), Args&&... args) {
    Emit(Bind(event, std::forward<Args>(args)...));
  }
  // The event with copies of its arguments, to fire later.
  template <typename... Params, typename... Args>
  static AdEvent Bind(void (AdSdkListener::*event)(Params...), Args&&... args) {
    return
        [event, ... bound = std::forward<Args>(args)](AdSdkListener& l) { (l.*event)(bound...); };
  }

 private:
  std::vector<AdSdkListener*> _listeners;
};

}  // namespace engine
