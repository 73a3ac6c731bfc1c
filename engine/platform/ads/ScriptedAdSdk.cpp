/*
 * Stands in for an ad network by writing each interface call into _calls and answering queries
 * from fields the test sets. Bound events wait in three lists: the loop's ads phase empties one,
 * the matching show calls empty the other two. Each list is swapped into a local before its events
 * go out, so listeners can add new events while the old ones fire.
 */
#include "engine/platform/ads/ScriptedAdSdk.h"

#include <fmt/format.h>

#include "engine/core/Loop.h"

namespace engine {
namespace {
std::string_view Text(bool b) { return b ? "true" : "false"; }
}  // namespace

// The hook captures this, so the object has to stay at its address until the destructor removes
// the hook.
ScriptedAdSdk::ScriptedAdSdk() : _hook(Loop::AddHook(LoopPhase::ads, [this] { FireQueued(); })) {}

ScriptedAdSdk::~ScriptedAdSdk() { Loop::RemoveHook(_hook); }

void ScriptedAdSdk::FireQueued() {
  // The swap leaves _queued empty: an event that a listener queues now lands there for the next
  // run and doesn't disturb the loop over due.
  std::vector<AdEvent> due;
  due.swap(_queued);
  FireAll(due);
}

void ScriptedAdSdk::FireAll(std::vector<AdEvent>& events) {
  for (const AdEvent& event : events) Emit(event);
}

void ScriptedAdSdk::SetClientSideCallbacks(bool on) {
  _calls.push_back(fmt::format("SetClientSideCallbacks {}", Text(on)));
}

std::string ScriptedAdSdk::AdvertiserId() {
  _calls.emplace_back("AdvertiserId");
  return _advertiserId;
}

std::string ScriptedAdSdk::EngineVersion() {
  _calls.emplace_back("EngineVersion");
  return _engineVersion;
}

void ScriptedAdSdk::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  std::string line = "Init " + appKey;
  for (AdUnit unit : units) line += fmt::format(" {}", EnumName(unit));
  _calls.push_back(std::move(line));
}

void ScriptedAdSdk::ValidateIntegration() { _calls.emplace_back("ValidateIntegration"); }

void ScriptedAdSdk::Subscribe(AdSdkListener* listener) {
  _calls.emplace_back("Subscribe");
  AdSdk::Subscribe(listener);
}

void ScriptedAdSdk::Unsubscribe(AdSdkListener* listener) {
  _calls.emplace_back("Unsubscribe");
  AdSdk::Unsubscribe(listener);
}

void ScriptedAdSdk::LoadBanner(BannerSize size, BannerPosition position) {
  _calls.push_back(fmt::format("LoadBanner {} {}", EnumName(size), EnumName(position)));
}

void ScriptedAdSdk::LoadInterstitial() { _calls.emplace_back("LoadInterstitial"); }

bool ScriptedAdSdk::IsRewardedVideoAvailable() {
  _calls.emplace_back("IsRewardedVideoAvailable");
  return _videoAvailable;
}

void ScriptedAdSdk::ShowRewardedVideo() {
  // Recorded before firing, so a listener that reads calls() during an event already finds this
  // show.
  _calls.emplace_back("ShowRewardedVideo");
  // Taken out first: an event fired here may lead to another show, which arms afresh.
  std::vector<AdEvent> armed;
  armed.swap(_insideVideoShow);
  FireAll(armed);
}

bool ScriptedAdSdk::IsInterstitialReady() {
  _calls.emplace_back("IsInterstitialReady");
  return _interstitialReady;
}

void ScriptedAdSdk::ShowInterstitial() {
  _calls.emplace_back("ShowInterstitial");
  // Events armed for an interstitial have their own list and stay put while a rewarded video is
  // shown.
  std::vector<AdEvent> armed;
  armed.swap(_insideInterstitialShow);
  FireAll(armed);
}

void ScriptedAdSdk::DisplayBanner() { _calls.emplace_back("DisplayBanner"); }

void ScriptedAdSdk::HideBanner() { _calls.emplace_back("HideBanner"); }

void ScriptedAdSdk::OnApplicationPause(bool paused) {
  _calls.push_back(fmt::format("OnApplicationPause {}", Text(paused)));
}

}  // namespace engine
