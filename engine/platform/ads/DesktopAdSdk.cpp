/*
 * Plays ad loads and full-screen ads as timers that Advance steps once a frame from the loop hook.
 * Calls from the game mostly just change state: a load call arms a PendingLoad, a show call moves
 * _phase to opening, and a refused show queues its failure in _nextFrame. Advance later turns that
 * state into events for the listeners. HandlePointer is the exception, as it emits clicks and
 * closes at once. Until Init has run with a key, no load succeeds.
 */
#include "engine/platform/ads/DesktopAdSdk.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
const AdPlacement kReward{"reward", 1};
const AdError kNoFill{1, "no fill"};
const AdError kNothingLoaded{2, "no ad loaded"};
const AdError kAnotherAdUp{3, "another ad is on screen"};
const AdError kNotInitialised{4, "ad unit not initialised"};
}  // namespace

DesktopAdSdk::DesktopAdSdk(AdFill fill)
    : _fill(fill),
      // Real seconds: an ad must load and count down while the game's time scale is 0.
      _hook(Loop::AddHook(LoopPhase::ads, [this] { Advance(Time::unscaledDeltaTime()); })) {}

// The hook's lambda holds `this`, so it must not outlive the object.
DesktopAdSdk::~DesktopAdSdk() { Loop::RemoveHook(_hook); }

float DesktopAdSdk::LoadSeconds(AdFill fill) { return fill == AdFill::slow ? 4.0f : 0.5f; }

std::optional<AdScreen> DesktopAdSdk::screen(float screenW, float screenH) const {
  if (!showing()) return std::nullopt;
  const float side = screenW * kCloseButtonShare;
  const float full = _kind == AdUnit::rewardedVideo ? kVideoSeconds : kInterstitialSeconds;
  // _secondsLeft is set only in Open, so an opening ad reports its full length instead. On a 1000
  // x 2000 screen the button is a 150-pixel square with its corner at (850, 1850).
  return AdScreen{_kind, _phase == Phase::opening ? full : std::max(_secondsLeft, 0.0f),
                  AdRect{screenW - side, screenH - side, side, side}};
}

bool DesktopAdSdk::HandlePointer(bool pressed, float x, float y, float screenW, float screenH) {
  // Only the change from up to down counts, so a pointer held over several calls gives one click,
  // not one per call.
  const bool pressStarts = pressed && !_pointerDown;
  _pointerDown = pressed;
  if (pressStarts && showing()) {
    _pressOnAd = true;
    // An ad still opening has not been drawn yet: its press is taken but means nothing.
    if (_phase == Phase::onScreen) {
      // The dereference relies on showing() having been checked above; screen() is empty
      // otherwise.
      if (screen(screenW, screenH)->closeRect.Contains(x, y)) {
        Close(false);
      } else if (_kind == AdUnit::interstitial) {
        Emit(&AdSdkListener::InterstitialAdClickedEvent);
      }
    }
  }
  // The release of a press that closed the ad is the ad's too, not a stray release for the game.
  const bool taken = showing() || _pressOnAd;
  // Cleared only after `taken` is worked out, so the release itself is still reported as the ad's.
  if (!pressed) _pressOnAd = false;
  return taken;
}

// Only ValidateIntegration's log line reads this flag; the reward event is the same either way.
void DesktopAdSdk::SetClientSideCallbacks(bool on) { _clientSideCallbacks = on; }

std::string DesktopAdSdk::AdvertiserId() { return "00000000-0000-0000-0000-000000000000"; }

std::string DesktopAdSdk::EngineVersion() { return "1.0-desktop"; }

void DesktopAdSdk::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  // A missing key is a configuration fault: every load then fails, as it would on a phone.
  if (appKey.empty()) {
    Log("ad simulator: init without an application key, no ad will load");
    return;
  }
  _initialised = true;
  _appKey = appKey;
  _units = units;
  Debug("ad simulator: init, key {}, fill {}", appKey, EnumName(_fill));
  // Videos have no load call of their own: the first load starts here, later ones in Close.
  if (Fills(AdUnit::rewardedVideo)) StartLoad(_videoLoad);
}

void DesktopAdSdk::ValidateIntegration() {
  if (!_initialised) {
    Debug("ad simulator: integration: not initialised");
    return;
  }
  std::vector<std::string_view> names;
  for (AdUnit unit : _units) names.push_back(EnumName(unit));
  Debug("ad simulator: integration: key {}, ad units [{}], client-side callbacks {}", _appKey,
        fmt::join(names, ", "), _clientSideCallbacks);
}

void DesktopAdSdk::LoadBanner(BannerSize, BannerPosition) { StartLoad(_bannerLoad); }

void DesktopAdSdk::LoadInterstitial() {
  if (!_interstitialReady) StartLoad(_interstitialLoad);
}

void DesktopAdSdk::ShowRewardedVideo() {
  Show(AdUnit::rewardedVideo, _videoAvailable, &AdSdkListener::RewardedVideoAdShowFailedEvent);
}

void DesktopAdSdk::ShowInterstitial() {
  Show(AdUnit::interstitial, _interstitialReady, &AdSdkListener::InterstitialAdShowFailedEvent);
}

// `loaded` refers to the member flag, so availability turns false at once, before any event says
// so. When an ad is up and nothing is loaded either, the error is kAnotherAdUp.
void DesktopAdSdk::Show(AdUnit kind, bool& loaded, void (AdSdkListener::*failed)(const AdError&)) {
  if (showing() || !loaded) {
    _nextFrame.push_back(Bind(failed, showing() ? kAnotherAdUp : kNothingLoaded));
    return;
  }
  loaded = false;
  _kind = kind;
  _phase = Phase::opening;
}

void DesktopAdSdk::Advance(float dt) {
  // A pause freezes the loads, the countdown and the queued failures alike; they resume where they
  // stopped.
  if (_paused) return;
  std::vector<AdEvent> due;
  // Swapped out first, so a show refused inside one of these events queues for the next frame and
  // leaves the loop's vector alone.
  due.swap(_nextFrame);
  for (const AdEvent& event : due) Emit(event);

  // Each state change comes before its event, so a listener that calls back in sees it.
  if (Finished(_videoLoad, dt) && Fills(AdUnit::rewardedVideo)) {
    _videoAvailable = true;
    Emit(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, true);
  }
  if (Finished(_interstitialLoad, dt)) {
    _interstitialReady = Fills(AdUnit::interstitial);
    if (_interstitialReady) {
      Emit(&AdSdkListener::InterstitialAdReadyEvent);
    } else {
      Emit(&AdSdkListener::InterstitialAdLoadFailedEvent, LoadError(AdUnit::interstitial));
    }
  }
  if (Finished(_bannerLoad, dt)) {
    _bannerLoaded = Fills(AdUnit::banner);
    if (_bannerLoaded) {
      Emit(&AdSdkListener::BannerAdLoadedEvent);
    } else {
      Emit(&AdSdkListener::BannerAdLoadFailedEvent, LoadError(AdUnit::banner));
    }
  }

  if (_phase == Phase::opening) {
    Open();
  } else if (_phase == Phase::onScreen) {
    // Counting starts the frame after Open, so the opening frame's dt is not taken off the ad's
    // time.
    _secondsLeft -= dt;
    if (_secondsLeft <= 0) Close(true);
  }
}

void DesktopAdSdk::StartLoad(PendingLoad& load) {
  // A repeated request neither restarts the delay nor brings a second event.
  if (load.active) return;
  load.active = true;
  load.secondsLeft = LoadSeconds(_fill);
}

// True once per load: 0.5 s stepped by 0.2 leaves 0.3, then 0.1, then ends on the third call.
// `active` is cleared before the caller emits, so a listener can start the same load again from
// the event.
bool DesktopAdSdk::Finished(PendingLoad& load, float dt) {
  if (!load.active) return false;
  load.secondsLeft -= dt;
  if (load.secondsLeft > 0) return false;
  load.active = false;
  return true;
}

bool DesktopAdSdk::Fills(AdUnit unit) const {
  return _initialised && _fill != AdFill::never &&
         std::find(_units.begin(), _units.end(), unit) != _units.end();
}

AdError DesktopAdSdk::LoadError(AdUnit unit) const {
  // Called when Fills is false, so a unit that was named at init can only have failed through the
  // `never` fill.
  return _initialised && std::find(_units.begin(), _units.end(), unit) != _units.end()
             ? kNoFill
             : kNotInitialised;
}

void DesktopAdSdk::Open() {
  _phase = Phase::onScreen;
  if (_kind == AdUnit::rewardedVideo) {
    _secondsLeft = kVideoSeconds;
    Debug("ad simulator: rewarded video on screen");
    Emit(&AdSdkListener::RewardedVideoAdOpenedEvent);
    Emit(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, false);
    Emit(&AdSdkListener::RewardedVideoAdStartedEvent);
  } else {
    _secondsLeft = kInterstitialSeconds;
    Debug("ad simulator: interstitial on screen");
    Emit(&AdSdkListener::InterstitialAdOpenedEvent);
    Emit(&AdSdkListener::InterstitialAdShowSucceededEvent);
  }
}

// `watched` is true only when the countdown ran out; the close button passes false and earns no
// reward. The phase is reset before the events, so a listener may show another ad from inside
// them.
void DesktopAdSdk::Close(bool watched) {
  _phase = Phase::none;
  _secondsLeft = 0;
  if (_kind == AdUnit::interstitial) {
    // The next interstitial loads when the game asks for it, as with a real SDK.
    Emit(&AdSdkListener::InterstitialAdClosedEvent);
    return;
  }
  StartLoad(_videoLoad);
  if (watched) {
    Emit(&AdSdkListener::RewardedVideoAdEndedEvent);
    Emit(&AdSdkListener::RewardedVideoAdRewardedEvent, kReward);
  }
  Emit(&AdSdkListener::RewardedVideoAdClosedEvent);
}

}  // namespace engine
