/*
 * Turns ad callbacks into text so that a test can compare a whole sequence, order and arguments
 * included, with one matcher. The overrides format their arguments and pass the line to one
 * private function, which stores it and runs the test's hook. Taking the lines also empties the
 * store, so successive checks do not overlap.
 */
#pragma once
// Test listener: writes every ad SDK event it hears as one line, "Name arg arg", and then
// lets the test react to it (to call back into the SDK, as the game does).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ads/AdSdkListener.h"

namespace engine {

class EventRecorder : public AdSdkListener {
 public:
  std::vector<std::string> events;
  // May be left empty. It runs inside the SDK's own event call, so whatever it calls re-enters the
  // SDK.
  std::function<void(const std::string&)> react;

  // The events heard since the last Take.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  void RewardedVideoAdOpenedEvent() override { Heard("RewardedVideoAdOpenedEvent"); }
  void RewardedVideoAdClosedEvent() override { Heard("RewardedVideoAdClosedEvent"); }
  // The bool is printed as true or false, not 1 or 0.
  void RewardedVideoAvailabilityChangedEvent(bool available) override {
    Heard(fmt::format("RewardedVideoAvailabilityChangedEvent {}", available));
  }
  void RewardedVideoAdStartedEvent() override { Heard("RewardedVideoAdStartedEvent"); }
  void RewardedVideoAdEndedEvent() override { Heard("RewardedVideoAdEndedEvent"); }
  void RewardedVideoAdRewardedEvent(const AdPlacement& p) override {
    Heard(fmt::format("RewardedVideoAdRewardedEvent {} {}", p.rewardName, p.rewardAmount));
  }
  void RewardedVideoAdShowFailedEvent(const AdError& e) override {
    Heard(fmt::format("RewardedVideoAdShowFailedEvent {} {}", e.code, e.description));
  }
  void InterstitialAdReadyEvent() override { Heard("InterstitialAdReadyEvent"); }
  void InterstitialAdLoadFailedEvent(const AdError& e) override {
    Heard(fmt::format("InterstitialAdLoadFailedEvent {} {}", e.code, e.description));
  }
  void InterstitialAdShowSucceededEvent() override { Heard("InterstitialAdShowSucceededEvent"); }
  void InterstitialAdShowFailedEvent(const AdError& e) override {
    Heard(fmt::format("InterstitialAdShowFailedEvent {} {}", e.code, e.description));
  }
  void InterstitialAdClickedEvent() override { Heard("InterstitialAdClickedEvent"); }
  void InterstitialAdOpenedEvent() override { Heard("InterstitialAdOpenedEvent"); }
  void InterstitialAdClosedEvent() override { Heard("InterstitialAdClosedEvent"); }
  void BannerAdClickedEvent() override { Heard("BannerAdClickedEvent"); }
  void BannerAdLoadedEvent() override { Heard("BannerAdLoadedEvent"); }
  void BannerAdLoadFailedEvent(const AdError& e) override {
    Heard(fmt::format("BannerAdLoadFailedEvent {} {}", e.code, e.description));
  }

 private:
  void Heard(std::string line) {
    // Stored before the hook runs, so events caused by the hook come after the one that set them
    // off. The hook gets this function's own string, not the stored element, because a nested
    // event can grow the vector and move its elements.
    events.push_back(line);
    if (react) react(line);
  }
};

}  // namespace engine
