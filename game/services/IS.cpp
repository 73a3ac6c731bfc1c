#include "game/services/IS.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DeepLinkSdk.h"
#include "engine/time/Time.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Cfg.h"

namespace game {
namespace {

engine::AdSdk& Sdk() { return engine::AdSdk::Current(); }

const char* BoolText(bool b) { return b ? "True" : "False"; }

// A failing ad network is not asked in a tight loop.
constexpr float kFirstRetryWait = 1.0f;
constexpr float kLongestRetryWait = 60.0f;

}  // namespace

// Once per instance: a second Ad in the scene must not start the SDKs again.
void IS::InitService() {
  IS* self = _inst();
  if (!self || self->_initialised) return;
  self->_initialised = true;
  self->InitSdk();
  engine::DeepLinkSdk::Current().Start();
}

void IS::InitSdk() {
  engine::Debug("velt-script: MyAppStart Start called");
  Sdk().SetClientSideCallbacks(true);
  engine::Debug("velt-script: AdSdk.AdvertiserId : {}", Sdk().AdvertiserId());
  engine::Debug("velt-script: velt version{}", Sdk().EngineVersion());
  engine::Debug("velt-script: AdSdk.Init");
  // The key comes from the main configuration unless a caller (a test) set one.
  if (_appKey.empty()) _appKey = Cfg::appKey();
  Sdk().Init(_appKey,
             {engine::AdUnit::rewardedVideo, engine::AdUnit::interstitial, engine::AdUnit::banner});
  engine::Debug("velt-script: AdSdk.ValidateIntegration");
  Sdk().ValidateIntegration();
  // One listener carries every handler, video, interstitial and banner alike.
  Sdk().Subscribe(this);
  Sdk().LoadBanner(engine::BannerSize::standard, engine::BannerPosition::bottom);
  LoadInterstitial();
}

bool IS::IsVideoReady() { return Sdk().IsRewardedVideoAvailable(); }

bool IS::IsInterReady() { return Sdk().IsInterstitialReady(); }

bool IS::IsBannerReady() { return bannerReady; }

void IS::ShowVideo(Callback callback) {
  if (Sdk().IsRewardedVideoAvailable()) {
    engine::Debug("velt-script: ShowRewardedVideoButtonClicked");
    // Stored before the request: some SDKs answer from inside it.
    Begin(_video, std::move(callback));
    Sdk().ShowRewardedVideo();
  } else if (callback) {
    engine::Debug("velt-script: ShowRewardedVideoButtonClicked: not ready");
    callback(AdRet::notready);
  }
}

void IS::ShowInterstitial(Callback callback) {
  if (Sdk().IsInterstitialReady()) {
    engine::Debug("velt-script: ShowInterstitialButtonClicked");
    Begin(_inter, std::move(callback));
    Sdk().ShowInterstitial();
  } else if (callback) {
    engine::Debug("velt-script: ShowInterstitialButtonClicked: not ready");
    callback(AdRet::notready);
  }
}

void IS::ShowBanner() { Sdk().DisplayBanner(); }

void IS::HideBanner() { Sdk().HideBanner(); }

bool IS::covering() { return _video.onScreen || _inter.onScreen; }

float IS::RetryWait(int failuresInARow) {
  if (failuresInARow <= 1) return 0;
  // Past 2^6 s the cap holds anyway; the exponent is kept small so it never overflows.
  const int doublings = std::min(failuresInARow - 2, 7);
  return std::min(kFirstRetryWait * std::exp2(static_cast<float>(doublings)), kLongestRetryWait);
}

void IS::ResetForTests() {
  bannerReady = false;
  const bool held = covering();
  _video = {};
  _inter = {};
  if (held) HoldGameWhileCovered();
  _interLoadFailures = 0;
  _interRetryAt = -1;
}

// Real seconds: the wait must run while the game's time holds or its scale is 0.
void IS::Update() {
  if (_interRetryAt < 0 || engine::Time::unscaledTime() < _interRetryAt) return;
  _interRetryAt = -1;
  Sdk().LoadInterstitial();
}

void IS::LoadInterstitial() {
  engine::Debug("velt-script: LoadInterstitialButtonClicked");
  Sdk().LoadInterstitial();
}

void IS::Begin(PendingShow& show, Callback callback) {
  show = PendingShow{std::move(callback), std::nullopt, true};
  HoldGameWhileCovered();
}

void IS::Decide(PendingShow& show, AdRet outcome) {
  if (show.onScreen && !show.outcome) show.outcome = outcome;
}

// Emptied before the call: the caller's reaction may show the next ad of the same kind, whose
// show must survive this one.
void IS::Finish(PendingShow& show, AdRet fallback) {
  if (!show.onScreen) return;
  const AdRet outcome = show.outcome.value_or(fallback);
  Callback callback = std::exchange(show, PendingShow{}).callback;
  HoldGameWhileCovered();
  if (callback) callback(outcome);
}

// The game behind a full-screen ad stands still, as a phone pauses an app that is covered.
void IS::HoldGameWhileCovered() { engine::Time::held(covering()); }

void IS::OnApplicationPause(bool paused) {
  engine::Debug("velt-script: OnApplicationPause = {}", BoolText(paused));
  Sdk().OnApplicationPause(paused);
}

// The SDK must not call a listener that is gone.
void IS::OnDestroy() {
  if (_initialised) Sdk().Unsubscribe(this);
}

void IS::RewardedVideoAdOpenedEvent() {
  engine::Debug("velt-script: I got RewardedVideoAdOpenedEvent");
}

void IS::RewardedVideoAdClosedEvent() {
  engine::Debug("velt-script: I got RewardedVideoAdClosedEvent");
  Finish(_video, AdRet::closed);
}

void IS::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
  engine::Debug("velt-script: I got RewardedVideoAvailabilityChangedEvent, value = {}",
                BoolText(canShowAd));
  EvtCenter::Emit(Evt::adVideoAvailChg, {canShowAd});
}

void IS::RewardedVideoAdStartedEvent() {
  engine::Debug("velt-script: I got RewardedVideoAdStartedEvent");
}

void IS::RewardedVideoAdEndedEvent() {
  engine::Debug("velt-script: I got RewardedVideoAdEndedEvent");
}

void IS::RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement) {
  engine::Debug("velt-script: I got RewardedVideoAdRewardedEvent, amount = {} name = {}",
                placement.rewardAmount, placement.rewardName);
  Decide(_video, AdRet::showed);
}

void IS::RewardedVideoAdShowFailedEvent(const engine::AdError& error) {
  engine::Debug("velt-script: I got RewardedVideoAdShowFailedEvent, code :  {}, description : {}",
                error.code, error.description);
  Finish(_video, AdRet::closed);
}

void IS::InterstitialAdReadyEvent() {
  engine::Debug("velt-script: I got InterstitialAdReadyEvent");
  _interLoadFailures = 0;
  _interRetryAt = -1;
  EvtCenter::Emit(Evt::adInterAvailChg, {true});
}

// Asked again without limit, so the next stage start finds one ready if the network ever
// fills: at once after one failure, then after a wait that grows with each failure in a row.
void IS::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
  engine::Debug("velt-script: I got InterstitialAdLoadFailedEvent, code: {}, description : {}",
                error.code, error.description);
  EvtCenter::Emit(Evt::adInterAvailChg, {false});
  ++_interLoadFailures;
  const float wait = RetryWait(_interLoadFailures);
  if (wait > 0) {
    _interRetryAt = engine::Time::unscaledTime() + wait;
  } else {
    Sdk().LoadInterstitial();
  }
}

void IS::InterstitialAdShowSucceededEvent() {
  engine::Debug("velt-script: I got InterstitialAdShowSucceededEvent");
  Decide(_inter, AdRet::showed);
}

void IS::InterstitialAdShowFailedEvent(const engine::AdError& error) {
  engine::Debug("velt-script: I got InterstitialAdShowFailedEvent, code :  {}, description : {}",
                error.code, error.description);
  Finish(_inter, AdRet::closed);
}

void IS::InterstitialAdClickedEvent() {
  engine::Debug("velt-script: I got InterstitialAdClickedEvent");
}

void IS::InterstitialAdOpenedEvent() {
  engine::Debug("velt-script: I got InterstitialAdOpenedEvent");
}

void IS::InterstitialAdClosedEvent() {
  engine::Debug("velt-script: I got InterstitialAdClosedEvent");
  Finish(_inter, AdRet::closed);
  LoadInterstitial();
}

void IS::BannerAdClickedEvent() {}

void IS::BannerAdLoadedEvent() {
  engine::Debug("velt-script: I got BannerAdLoadedEvent");
  bannerReady = true;
}

void IS::BannerAdLoadFailedEvent(const engine::AdError& error) {
  engine::Debug("velt-script: I got BannerAdLoadFailedEvent, code: {}, description : {}",
                error.code, error.description);
  bannerReady = false;
}

}  // namespace game
