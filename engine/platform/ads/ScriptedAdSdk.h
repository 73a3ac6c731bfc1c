#pragma once
// The ad SDK's quiet twin for tests: answers availability and readiness as the test sets
// them, records every call made to it as a line of text, and fires whatever events the test
// asks for, in any order: at once, at the next frame's input phase, or from inside the next
// ShowRewardedVideo / ShowInterstitial call (as some real networks do). It never fires an
// event on its own. Owns one input-phase loop hook for the queued events.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ads/AdSdk.h"

namespace engine {

class ScriptedAdSdk final : public AdSdk {
 public:
  ScriptedAdSdk();
  ~ScriptedAdSdk() override;
  ScriptedAdSdk(const ScriptedAdSdk&) = delete;
  ScriptedAdSdk& operator=(const ScriptedAdSdk&) = delete;

  // What the queries answer (false, false, "scripted-advertiser", "scripted-engine" at first).
  void SetVideoAvailable(bool available) { _videoAvailable = available; }
  void SetInterstitialReady(bool ready) { _interstitialReady = ready; }
  void SetAdvertiserId(std::string id) { _advertiserId = std::move(id); }
  void SetEngineVersion(std::string version) { _engineVersion = std::move(version); }

  // Every call so far, oldest first: the operation's name, then its arguments separated by
  // blanks, e.g. "Init 1a2b3c4d rewardedVideo interstitial banner", "LoadBanner standard
  // bottom", "OnApplicationPause true", "IsRewardedVideoAvailable".
  const std::vector<std::string>& calls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }

  // Fires an event now: Fire(&AdSdkListener::InterstitialAdLoadFailedEvent, AdError{1, "x"}).
  template <typename... Params, typename... Args>
  void Fire(void (AdSdkListener::*event)(Params...), Args&&... args) {
    Emit(Bind(event, std::forward<Args>(args)...));
  }
  // Fires it at the input phase of the next frame, after the events queued before it. An
  // event queued while queued events are being fired waits for the frame after.
  template <typename... Params, typename... Args>
  void Queue(void (AdSdkListener::*event)(Params...), Args&&... args) {
    _queued.push_back(Bind(event, std::forward<Args>(args)...));
  }
  // Fires it inside the next ShowRewardedVideo call, after the call is recorded and before
  // it returns; events armed this way fire in order, once.
  template <typename... Params, typename... Args>
  void FireInsideShowRewardedVideo(void (AdSdkListener::*event)(Params...), Args&&... args) {
    _insideVideoShow.push_back(Bind(event, std::forward<Args>(args)...));
  }
  // The same for the next ShowInterstitial call.
  template <typename... Params, typename... Args>
  void FireInsideShowInterstitial(void (AdSdkListener::*event)(Params...), Args&&... args) {
    _insideInterstitialShow.push_back(Bind(event, std::forward<Args>(args)...));
  }

  void SetClientSideCallbacks(bool on) override;
  std::string AdvertiserId() override;
  std::string EngineVersion() override;
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void ValidateIntegration() override;
  void Subscribe(AdSdkListener* listener) override;
  void Unsubscribe(AdSdkListener* listener) override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void LoadInterstitial() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;

 private:
  void FireQueued();
  void FireAll(std::vector<AdEvent>& events);

  bool _videoAvailable = false;
  bool _interstitialReady = false;
  std::string _advertiserId = "scripted-advertiser";
  std::string _engineVersion = "scripted-engine";
  std::vector<std::string> _calls;
  std::vector<AdEvent> _queued;
  std::vector<AdEvent> _insideVideoShow;
  std::vector<AdEvent> _insideInterstitialShow;
  int _hook = 0;
};

}  // namespace engine
