#include "game/services/IS.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DeepLinkSdk.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Cfg.h"

namespace game {
namespace {

engine::AdSdk& Sdk() { return engine::AdSdk::Current(); }

const char* BoolText(bool b) { return b ? "True" : "False"; }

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
  engine::Log("velt-script: MyAppStart Start called");
  Sdk().SetClientSideCallbacks(true);
  engine::Log("velt-script: AdSdk.AdvertiserId : {}", Sdk().AdvertiserId());
  engine::Log("velt-script: velt version{}", Sdk().EngineVersion());
  engine::Log("velt-script: AdSdk.Init");
  // The key comes from the main configuration unless a caller (a test) set one.
  if (_appKey.empty()) _appKey = Cfg::appKey();
  Sdk().Init(_appKey,
             {engine::AdUnit::rewardedVideo, engine::AdUnit::interstitial, engine::AdUnit::banner});
  engine::Log("velt-script: AdSdk.ValidateIntegration");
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
    engine::Log("velt-script: ShowRewardedVideoButtonClicked");
    // Stored before the request: some SDKs answer from inside it.
    _videoCB = std::move(callback);
    Sdk().ShowRewardedVideo();
  } else if (callback) {
    engine::Log("velt-script: ShowRewardedVideoButtonClicked: not ready");
    callback(AdRet::notready);
  }
}

void IS::ShowInterstitial(Callback callback) {
  if (Sdk().IsInterstitialReady()) {
    engine::Log("velt-script: ShowInterstitialButtonClicked");
    _interCB = std::move(callback);
    Sdk().ShowInterstitial();
  } else if (callback) {
    engine::Log("velt-script: ShowInterstitialButtonClicked: not ready");
    callback(AdRet::notready);
  }
}

void IS::ShowBanner() { Sdk().DisplayBanner(); }

void IS::HideBanner() { Sdk().HideBanner(); }

void IS::ResetForTests() {
  bannerReady = false;
  _videoCB = nullptr;
  _interCB = nullptr;
}

void IS::LoadInterstitial() {
  engine::Log("velt-script: LoadInterstitialButtonClicked");
  Sdk().LoadInterstitial();
}

// Emptied before the call: the caller's reaction may show the next ad of the same kind, whose
// callback must survive this one.
void IS::Resolve(Callback& pending, AdRet outcome) {
  if (!pending) return;
  Callback callback = std::exchange(pending, nullptr);
  callback(outcome);
}

void IS::OnApplicationPause(bool paused) {
  engine::Log("velt-script: OnApplicationPause = {}", BoolText(paused));
  Sdk().OnApplicationPause(paused);
}

// The SDK must not call a listener that is gone.
void IS::OnDestroy() {
  if (_initialised) Sdk().Unsubscribe(this);
}

void IS::RewardedVideoAdOpenedEvent() {
  engine::Log("velt-script: I got RewardedVideoAdOpenedEvent");
}

void IS::RewardedVideoAdClosedEvent() {
  engine::Log("velt-script: I got RewardedVideoAdClosedEvent");
  Resolve(_videoCB, AdRet::closed);
}

void IS::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
  engine::Log("velt-script: I got RewardedVideoAvailabilityChangedEvent, value = {}",
              BoolText(canShowAd));
  EvtCenter::Emit(Evt::adVideoAvailChg, {canShowAd});
}

void IS::RewardedVideoAdStartedEvent() {
  engine::Log("velt-script: I got RewardedVideoAdStartedEvent");
}

void IS::RewardedVideoAdEndedEvent() {
  engine::Log("velt-script: I got RewardedVideoAdEndedEvent");
}

void IS::RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement) {
  engine::Log("velt-script: I got RewardedVideoAdRewardedEvent, amount = {} name = {}",
              placement.rewardAmount, placement.rewardName);
  Resolve(_videoCB, AdRet::showed);
}

void IS::RewardedVideoAdShowFailedEvent(const engine::AdError& error) {
  engine::Log("velt-script: I got RewardedVideoAdShowFailedEvent, code :  {}, description : {}",
              error.code, error.description);
  Resolve(_videoCB, AdRet::closed);
}

void IS::InterstitialAdReadyEvent() {
  engine::Log("velt-script: I got InterstitialAdReadyEvent");
  EvtCenter::Emit(Evt::adInterAvailChg, {true});
}

// Asked again at once, without limit: the next stage start finds one ready if the network
// ever fills.
void IS::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
  engine::Log("velt-script: I got InterstitialAdLoadFailedEvent, code: {}, description : {}",
              error.code, error.description);
  EvtCenter::Emit(Evt::adInterAvailChg, {false});
  Sdk().LoadInterstitial();
}

void IS::InterstitialAdShowSucceededEvent() {
  engine::Log("velt-script: I got InterstitialAdShowSucceededEvent");
  Resolve(_interCB, AdRet::showed);
}

void IS::InterstitialAdShowFailedEvent(const engine::AdError& error) {
  engine::Log("velt-script: I got InterstitialAdShowFailedEvent, code :  {}, description : {}",
              error.code, error.description);
  Resolve(_interCB, AdRet::closed);
}

void IS::InterstitialAdClickedEvent() {
  engine::Log("velt-script: I got InterstitialAdClickedEvent");
}

void IS::InterstitialAdOpenedEvent() {
  engine::Log("velt-script: I got InterstitialAdOpenedEvent");
}

void IS::InterstitialAdClosedEvent() {
  engine::Log("velt-script: I got InterstitialAdClosedEvent");
  Resolve(_interCB, AdRet::closed);
  LoadInterstitial();
}

void IS::BannerAdClickedEvent() {}

void IS::BannerAdLoadedEvent() {
  engine::Log("velt-script: I got BannerAdLoadedEvent");
  bannerReady = true;
}

void IS::BannerAdLoadFailedEvent(const engine::AdError& error) {
  engine::Log("velt-script: I got BannerAdLoadFailedEvent, code: {}, description : {}", error.code,
              error.description);
  bannerReady = false;
}

}  // namespace game
