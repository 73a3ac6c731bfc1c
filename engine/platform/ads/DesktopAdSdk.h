#pragma once
// The ad SDK simulated on desktop. Loads take a short real-time delay (they go on while the
// game's time scale is 0); a shown ad covers the screen with a countdown and a close button
// and takes every press until it closes (holding the game's time meanwhile is the game's
// business, as with any SDK). Events are fired from its input-phase loop hook,
// never from inside one of its calls, so a show failure or a load failure arrives at the
// earliest in the next frame. Owns the simulated ad state and that hook; draws nothing
// itself: the app draws screen() and feeds presses to HandlePointer.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ads/AdSdk.h"

namespace engine {

// How the simulator fills ad requests (--ads).
//   ready: loads succeed after 0.5 s;  slow: after 4 s;
//   never: interstitial and banner loads fail after 0.5 s, no video ever becomes available.
VT_ENUM(AdFill, int32_t, ready, never, slow)

// A rectangle in screen pixels, origin at the bottom left, y up.
struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

// What to draw while a full-screen ad is up.
struct AdScreen {
  AdUnit kind = AdUnit::rewardedVideo;  // rewardedVideo or interstitial
  float secondsLeft = 0;                // countdown; the ad closes by itself at 0
  AdRect closeRect;                     // the close button, top-right corner
};

class DesktopAdSdk final : public AdSdk {
 public:
  static constexpr float kVideoSeconds = 3.0f;         // a video's length
  static constexpr float kInterstitialSeconds = 2.0f;  // how long an interstitial stays up
  static constexpr float kCloseButtonShare = 0.15f;    // close button side / screen width

  explicit DesktopAdSdk(AdFill fill = AdFill::ready);
  ~DesktopAdSdk() override;
  DesktopAdSdk(const DesktopAdSdk&) = delete;
  DesktopAdSdk& operator=(const DesktopAdSdk&) = delete;

  // Seconds a load takes with this fill.
  static float LoadSeconds(AdFill fill);

  // A full-screen ad is up (or opens at the next frame): the game gets no presses.
  bool showing() const { return _phase != Phase::none; }
  // What to draw for a screen of this size in pixels; empty while no ad is up.
  std::optional<AdScreen> screen(float screenW, float screenH) const;
  // Feeds the pointer's state (down or not) at a position in screen pixels, origin bottom
  // left, y up. A press on the close button closes the ad; a press elsewhere on an
  // interstitial is a click. Returns true when the ad takes the pointer: while an ad is up,
  // and until the release of a press that began on one. Call it on every pointer change.
  bool HandlePointer(bool pressed, float x, float y, float screenW, float screenH);
  // A loaded banner the game asked to display.
  bool bannerShowing() const { return _bannerLoaded && _bannerDisplayed; }

  void SetClientSideCallbacks(bool on) override;
  std::string AdvertiserId() override;
  std::string EngineVersion() override;
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void ValidateIntegration() override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void LoadInterstitial() override;
  bool IsRewardedVideoAvailable() override { return _videoAvailable; }
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() override { return _interstitialReady; }
  void ShowInterstitial() override;
  void DisplayBanner() override { _bannerDisplayed = true; }
  void HideBanner() override { _bannerDisplayed = false; }
  void OnApplicationPause(bool paused) override { _paused = paused; }

 private:
  enum class Phase { none, opening, onScreen };
  struct PendingLoad {
    bool active = false;
    float secondsLeft = 0;
  };

  void Advance(float dt);
  // Opens the `kind` ad at the next frame and uses up its `loaded` ad; without one, or while
  // another ad is up, `failed` fires at the next frame instead.
  void Show(AdUnit kind, bool& loaded, void (AdSdkListener::*failed)(const AdError&));
  void StartLoad(PendingLoad& load);
  bool Finished(PendingLoad& load, float dt);
  bool Fills(AdUnit unit) const;
  AdError LoadError(AdUnit unit) const;
  void Open();
  void Close(bool watched);

  AdFill _fill;
  bool _initialised = false;
  bool _clientSideCallbacks = false;
  std::string _appKey;
  std::vector<AdUnit> _units;
  bool _paused = false;

  bool _videoAvailable = false;
  bool _interstitialReady = false;
  bool _bannerLoaded = false;
  bool _bannerDisplayed = false;
  PendingLoad _videoLoad, _interstitialLoad, _bannerLoad;

  Phase _phase = Phase::none;
  AdUnit _kind = AdUnit::rewardedVideo;
  float _secondsLeft = 0;
  std::vector<AdEvent> _nextFrame;  // events raised inside a call, fired at the next frame

  bool _pointerDown = false;
  bool _pressOnAd = false;
  int _hook = 0;
};

}  // namespace engine
