/*
 * Checks the scripted ad SDK, a test double that records calls as text and sends only the events a
 * test gives it. Events reach the listener in three ways: at once, from inside a show call they
 * were armed for, or on the next frame from a queue. The tests also let the listener call back
 * into the SDK during an event, since the order of calls and events must hold there too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/platform/ads/EventRecorder.h"
#include "engine/platform/ads/ScriptedAdSdk.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ScriptedAdSdkTest : public testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    sdk.Subscribe(&heard);
    // Comes after Subscribe, so the recorded list starts with the test's own first call.
    sdk.ClearCalls();
  }
  EventRecorder heard;
  ScriptedAdSdk sdk;
};

TEST_F(ScriptedAdSdkTest, RecordsEveryCallAndAnswersAsSet) {
  // This and the advertiser id only set answers and are not recorded; SetClientSideCallbacks
  // belongs to the SDK's interface and is.
  sdk.SetVideoAvailable(true);
  sdk.SetAdvertiserId("ad-id");
  sdk.SetClientSideCallbacks(true);
  EXPECT_EQ(sdk.AdvertiserId(), "ad-id");
  EXPECT_EQ(sdk.EngineVersion(), "scripted-engine");
  sdk.Init("1a2b3c4d", {AdUnit::rewardedVideo, AdUnit::interstitial, AdUnit::banner});
  sdk.ValidateIntegration();
  sdk.LoadBanner(BannerSize::standard, BannerPosition::bottom);
  sdk.LoadInterstitial();
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
  // No answer was set for the interstitial, so it reads as not ready.
  EXPECT_FALSE(sdk.IsInterstitialReady());
  sdk.ShowRewardedVideo();
  sdk.ShowInterstitial();
  sdk.DisplayBanner();
  sdk.HideBanner();
  sdk.OnApplicationPause(true);
  sdk.Unsubscribe(&heard);
  EXPECT_THAT(
      sdk.calls(),
      ElementsAre("SetClientSideCallbacks true", "AdvertiserId", "EngineVersion",
                  "Init 1a2b3c4d rewardedVideo interstitial banner", "ValidateIntegration",
                  "LoadBanner standard bottom", "LoadInterstitial", "IsRewardedVideoAvailable",
                  "IsInterstitialReady", "ShowRewardedVideo", "ShowInterstitial", "DisplayBanner",
                  "HideBanner", "OnApplicationPause true", "Unsubscribe"));
  Loop::Step(0.1f);
  EXPECT_THAT(heard.Take(), IsEmpty()) << "the scripted SDK fires nothing by itself";
}

TEST_F(ScriptedAdSdkTest, EventsArmedForAShowFireBeforeItReturns) {
  // Armed events pile up for the show call and fire in the order they were armed, here the reward
  // and then the close.
  sdk.FireInsideShowRewardedVideo(&AdSdkListener::RewardedVideoAdRewardedEvent,
                                  AdPlacement{"star", 2});
  sdk.FireInsideShowRewardedVideo(&AdSdkListener::RewardedVideoAdClosedEvent);
  sdk.FireInsideShowInterstitial(&AdSdkListener::InterstitialAdShowFailedEvent, AdError{7, "gone"});
  // The listener calls back in from inside the event, as the game loads its next ad.
  heard.react = [&](const std::string& event) {
    if (event == "RewardedVideoAdClosedEvent") sdk.LoadInterstitial();
  };

  sdk.ShowRewardedVideo();
  EXPECT_THAT(heard.Take(),
              ElementsAre("RewardedVideoAdRewardedEvent star 2", "RewardedVideoAdClosedEvent"));
  // The show is recorded before its events fire, so the load made by the listener is listed after
  // it.
  EXPECT_THAT(sdk.calls(), ElementsAre("ShowRewardedVideo", "LoadInterstitial"));
  sdk.ShowInterstitial();
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdShowFailedEvent 7 gone"));

  sdk.ShowRewardedVideo();
  sdk.ShowInterstitial();
  Loop::Step(0.1f);
  EXPECT_THAT(heard.Take(), IsEmpty()) << "armed events fire once";
}

TEST_F(ScriptedAdSdkTest, QueuedEventsWaitForTheNextFrameInOrder) {
  sdk.Queue(&AdSdkListener::InterstitialAdOpenedEvent);
  sdk.Queue(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, false);
  // Queued from inside a queued event: the frame after.
  heard.react = [&](const std::string& event) {
    // An event queued during delivery waits for the following frame, so a listener that queues in
    // reply to an event cannot keep one frame running without end.
    if (event == "InterstitialAdOpenedEvent") sdk.Queue(&AdSdkListener::InterstitialAdClosedEvent);
  };
  EXPECT_THAT(heard.Take(), IsEmpty());
  Loop::Step(0.1f);
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdOpenedEvent",
                                        "RewardedVideoAvailabilityChangedEvent false"));
  Loop::Step(0.1f);
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdClosedEvent"));
  Loop::Step(0.1f);
  EXPECT_THAT(heard.Take(), IsEmpty());
}

TEST_F(ScriptedAdSdkTest, ListenersMayUnsubscribeDuringAnEvent) {
  EventRecorder second, third;
  sdk.Subscribe(&second);
  sdk.Subscribe(&second);  // once only
  sdk.Subscribe(&third);
  // The first listener drops itself and the next one while the event goes round.
  heard.react = [&](const std::string&) {
    sdk.Unsubscribe(&heard);
    sdk.Unsubscribe(&second);
  };
  sdk.Fire(&AdSdkListener::BannerAdLoadFailedEvent, AdError{5, "offline"});
  // The first event removed both other listeners, so this one reaches only the third.
  sdk.Fire(&AdSdkListener::BannerAdLoadedEvent);
  EXPECT_THAT(heard.Take(), ElementsAre("BannerAdLoadFailedEvent 5 offline"));
  // Removed before its turn came, so it does not hear even the event that was already on its way.
  EXPECT_THAT(second.Take(), IsEmpty());
  // One line for each event: shrinking the list during delivery must not make the SDK skip or
  // repeat a listener.
  EXPECT_THAT(third.Take(),
              ElementsAre("BannerAdLoadFailedEvent 5 offline", "BannerAdLoadedEvent"));
}

}  // namespace
}  // namespace engine
