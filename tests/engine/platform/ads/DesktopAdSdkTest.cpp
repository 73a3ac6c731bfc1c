/*
 * Drives the simulated ad SDK through loads, shows, pointer presses and pauses, and compares the
 * event lines it sends. A test starts an SDK with a chosen fill, steps the loop in fixed frames
 * and empties the recorder with Take, so a comparison covers only what came since the previous
 * Take. Show calls change the SDK's state at once but leave their events to the next frame, while
 * a press on an ad is answered inside the pointer call. Game time stays stopped, so a countdown
 * tied to it would never finish here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Loop.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/platform/ads/EventRecorder.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// 1/32 s is exact in binary, so a 0.5 s load ends on frame 16, not one frame either side.
constexpr float kDt = 1.0f / 32;
constexpr float kW = 375, kH = 675;
constexpr float kCloseX = kW - 10, kCloseY = kH - 10;  // inside the close button
constexpr float kMidX = kW / 2, kMidY = kH / 2;
const std::vector<AdUnit> kAllUnits{AdUnit::rewardedVideo, AdUnit::interstitial, AdUnit::banner};

class DesktopAdSdkTest : public testing::Test {
 protected:
  // Scene and Time hold state shared by the whole process, so both are reset before the time scale
  // is set.
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    // The game stands still while an ad is up; the simulator must run on real time.
    Time::timeScale(0);
  }

  // Replaces any SDK from an earlier case with a new one. The recorder subscribes before Init so
  // that it cannot miss an event, and it is not emptied here: a test that starts twice must Take
  // the old events first.
  void Start(AdFill fill, const std::string& key = "1a2b3c4d",
             const std::vector<AdUnit>& units = kAllUnits) {
    sdk = std::make_unique<DesktopAdSdk>(fill);
    sdk->Subscribe(&heard);
    sdk->Init(key, units);
  }
  static void Run(float seconds) {
    // The half rounds to the nearest frame, so a quotient just under a whole number loses none:
    // 0.5 s is 16.5, cut to 16 frames, and kDt is 1.5, cut to 1.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Loop::Step(kDt);
  }
  // Press and Release return true when the ad took the pointer and false when it is left to the
  // game.
  bool Press(float x, float y) { return sdk->HandlePointer(true, x, y, kW, kH); }
  bool Release(float x, float y) { return sdk->HandlePointer(false, x, y, kW, kH); }

  // Declared before the SDK, so it is destroyed after it and the SDK's listener pointer stays
  // valid for the SDK's whole life.
  EventRecorder heard;
  std::unique_ptr<DesktopAdSdk> sdk;
};

TEST_F(DesktopAdSdkTest, LoadsFollowTheFillOnRealTime) {
  const std::vector<std::string> filled{"RewardedVideoAvailabilityChangedEvent true",
                                        "InterstitialAdReadyEvent", "BannerAdLoadedEvent"};
  // A rewarded video reports only changes of availability. With no fill it stays false and sends
  // nothing, whereas the interstitial and the banner each report a failed load.
  struct Case {
    AdFill fill;
    float loadSeconds;
    std::vector<std::string> events;
  } cases[] = {
      {AdFill::ready, 0.5f, filled},
      {AdFill::slow, 4.0f, filled},
      {AdFill::never,
       0.5f,
       {"InterstitialAdLoadFailedEvent 1 no fill", "BannerAdLoadFailedEvent 1 no fill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.fill));
    Start(c.fill);
    sdk->LoadInterstitial();
    sdk->LoadBanner(BannerSize::standard, BannerPosition::bottom);
    // Asked for before the banner has loaded: the request is remembered, and the banner shows once
    // its load succeeds.
    sdk->DisplayBanner();
    // Stops one frame short of the answer: 15 of 16 frames for a 0.5 s load, 127 of 128 for 4 s.
    // The single frame run below must then bring all the events.
    Run(c.loadSeconds - kDt);
    EXPECT_THAT(heard.Take(), IsEmpty());
    EXPECT_FALSE(sdk->IsInterstitialReady());
    EXPECT_FALSE(sdk->bannerShowing());
    Run(kDt);
    EXPECT_EQ(heard.Take(), c.events);
    const bool fills = c.fill != AdFill::never;
    EXPECT_EQ(sdk->IsRewardedVideoAvailable(), fills);
    EXPECT_EQ(sdk->IsInterstitialReady(), fills);
    EXPECT_EQ(sdk->bannerShowing(), fills);
    Run(10);
    EXPECT_THAT(heard.Take(), IsEmpty()) << "a load is answered once";
  }
}

TEST_F(DesktopAdSdkTest, UnitsLeftOutOfInitNeverLoad) {
  // In the second case only the banner is left out, so the other two units load as usual and the
  // banner alone fails with code 4.
  struct Case {
    const char* name;
    std::string key;
    std::vector<AdUnit> units;
    std::vector<std::string> events;
  } cases[] = {
      {"no key",
       "",
       kAllUnits,
       {"InterstitialAdLoadFailedEvent 4 ad unit not initialised",
        "BannerAdLoadFailedEvent 4 ad unit not initialised"}},
      {"no banner unit",
       "1a2b3c4d",
       {AdUnit::rewardedVideo, AdUnit::interstitial},
       {"RewardedVideoAvailabilityChangedEvent true", "InterstitialAdReadyEvent",
        "BannerAdLoadFailedEvent 4 ad unit not initialised"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(AdFill::ready, c.key, c.units);
    sdk->LoadInterstitial();
    sdk->LoadBanner(BannerSize::standard, BannerPosition::bottom);
    Run(1);
    EXPECT_EQ(heard.Take(), c.events);
  }
}

TEST_F(DesktopAdSdkTest, VideoWatchedToTheEndRewardsThenClosesThenReloads) {
  Start(AdFill::ready);
  // Nothing asks for the rewarded video: Init starts its load, unlike the interstitial, which
  // needs a load call.
  Run(0.5f);
  heard.Take();

  sdk->ShowRewardedVideo();
  EXPECT_THAT(heard.Take(), IsEmpty()) << "nothing is fired inside the show call";
  // The state changes inside the call even though the events wait, so the game cannot show the
  // same video twice in one frame.
  EXPECT_TRUE(sdk->showing());
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable());

  Run(kDt);
  EXPECT_THAT(heard.Take(), ElementsAre("RewardedVideoAdOpenedEvent",
                                        "RewardedVideoAvailabilityChangedEvent false",
                                        "RewardedVideoAdStartedEvent"));
  std::optional<AdScreen> screen = sdk->screen(kW, kH);
  // Fatal on failure, because reading an empty optional below would be undefined.
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->kind, AdUnit::rewardedVideo);
  // The frame that opens the ad takes nothing off the countdown, so the full 3 s remain.
  EXPECT_FLOAT_EQ(screen->secondsLeft, 3.0f);
  // The button is 375 * 0.15 = 56.25 wide, so a point 10 in from the edges is inside it and the
  // centre is not.
  EXPECT_FLOAT_EQ(screen->closeRect.width, kW * 0.15f);
  EXPECT_TRUE(screen->closeRect.Contains(kCloseX, kCloseY));
  EXPECT_FALSE(screen->closeRect.Contains(kMidX, kMidY));

  // 95 of the 96 frames in 3 s, leaving exactly one.
  Run(3.0f - kDt);
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_FLOAT_EQ(sdk->screen(kW, kH)->secondsLeft, kDt);
  Run(kDt);
  // The reward comes before the close, so a listener that acts on the close already knows whether
  // the video paid out.
  EXPECT_THAT(heard.Take(),
              ElementsAre("RewardedVideoAdEndedEvent", "RewardedVideoAdRewardedEvent reward 1",
                          "RewardedVideoAdClosedEvent"));
  EXPECT_FALSE(sdk->showing());
  EXPECT_FALSE(sdk->screen(kW, kH));

  // The reload starts at the close and takes the usual 0.5 s: still unavailable after 15 frames,
  // available on the 16th.
  Run(0.5f - kDt);
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
  Run(kDt);
  EXPECT_THAT(heard.Take(), ElementsAre("RewardedVideoAvailabilityChangedEvent true"));
}

TEST_F(DesktopAdSdkTest, VideoClosedEarlyGivesNoRewardAndKeepsThePointer) {
  Start(AdFill::ready);
  Run(0.5f);
  EXPECT_FALSE(Press(kMidX, kMidY)) << "no ad up: the press is the game's";
  EXPECT_FALSE(Release(kMidX, kMidY));
  sdk->ShowRewardedVideo();
  Run(1);
  heard.Take();

  EXPECT_TRUE(Press(kMidX, kMidY));
  EXPECT_TRUE(Release(kMidX, kMidY));
  EXPECT_THAT(heard.Take(), IsEmpty()) << "a video has nothing to click";
  EXPECT_TRUE(sdk->showing());

  EXPECT_TRUE(Press(kCloseX, kCloseY));
  // No frame has run since the press, so the close event was sent from inside the pointer call.
  EXPECT_THAT(heard.Take(), ElementsAre("RewardedVideoAdClosedEvent"));
  EXPECT_FALSE(sdk->showing());
  // The ad is already gone, but it still owns the release of a press it took. Otherwise the game
  // would see a release with no press before it.
  EXPECT_TRUE(Release(kCloseX, kCloseY)) << "the closing press's release is the ad's";
  EXPECT_FALSE(Press(kMidX, kMidY));

  // Long enough to pass both the reload and the 2 s that were left of the video, so a reward from
  // the dropped countdown would show up here.
  Run(5);
  EXPECT_THAT(heard.Take(), ElementsAre("RewardedVideoAvailabilityChangedEvent true"));
}

TEST_F(DesktopAdSdkTest, InterstitialSucceedsWhenItAppearsAndReloadsOnRequest) {
  Start(AdFill::ready);
  sdk->LoadInterstitial();
  Run(0.5f);
  heard.Take();

  sdk->ShowInterstitial();
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_FALSE(sdk->IsInterstitialReady());
  Run(kDt);
  EXPECT_THAT(heard.Take(),
              ElementsAre("InterstitialAdOpenedEvent", "InterstitialAdShowSucceededEvent"));
  EXPECT_EQ(sdk->screen(kW, kH)->kind, AdUnit::interstitial);
  EXPECT_FLOAT_EQ(sdk->screen(kW, kH)->secondsLeft, 2.0f);

  EXPECT_TRUE(Press(kMidX, kMidY));
  EXPECT_TRUE(Release(kMidX, kMidY));
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdClickedEvent"));
  // A click does not close the interstitial; it stays up until its own 2 s run out.
  Run(2);
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdClosedEvent"));
  EXPECT_FALSE(sdk->showing());

  // Like a real SDK, the next interstitial comes only when asked for.
  Run(2);
  EXPECT_FALSE(sdk->IsInterstitialReady());
  sdk->LoadInterstitial();
  Run(0.5f);
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdReadyEvent"));

  sdk->ShowInterstitial();
  Run(0.5f);
  heard.Take();
  EXPECT_TRUE(Press(kCloseX, kCloseY));
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdClosedEvent"));
}

TEST_F(DesktopAdSdkTest, ShowWithoutAnAdFailsAtTheNextFrame) {
  Start(AdFill::never);
  Run(0.5f);
  sdk->ShowRewardedVideo();
  sdk->ShowInterstitial();
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_FALSE(sdk->showing());
  Run(kDt);
  // The failures come in the order of the show calls, one for each.
  EXPECT_THAT(heard.Take(), ElementsAre("RewardedVideoAdShowFailedEvent 2 no ad loaded",
                                        "InterstitialAdShowFailedEvent 2 no ad loaded"));

  // A second ad asked for while one is up fails, and stays loaded.
  Start(AdFill::ready);
  sdk->LoadInterstitial();
  Run(0.5f);
  heard.Take();
  sdk->ShowRewardedVideo();
  sdk->ShowInterstitial();
  Run(kDt);
  // The refusal arrives ahead of the video's opening events, although the video was asked for
  // first.
  EXPECT_THAT(heard.Take(), ElementsAre("InterstitialAdShowFailedEvent 3 another ad is on screen",
                                        "RewardedVideoAdOpenedEvent",
                                        "RewardedVideoAvailabilityChangedEvent false",
                                        "RewardedVideoAdStartedEvent"));
  EXPECT_TRUE(sdk->IsInterstitialReady());
}

TEST_F(DesktopAdSdkTest, ReloadAfterAFailedLoadWaitsTheDelayAgain) {
  // The game asks again from inside the failure event; each answer must come a delay later,
  // never inside the request (that would recurse without end).
  Start(AdFill::never);
  std::vector<uint64_t> failFrames;
  heard.react = [&](const std::string& event) {
    if (event.starts_with("InterstitialAdLoadFailedEvent")) {
      failFrames.push_back(Time::frameCount());
      sdk->LoadInterstitial();
    }
  };
  sdk->LoadInterstitial();
  Run(2);
  // Run(2) is 64 frames and a load takes 16, so four answers fit, each 16 frames after the request
  // made inside the one before.
  EXPECT_THAT(failFrames, ElementsAre(16, 32, 48, 64));
}

TEST_F(DesktopAdSdkTest, PauseFreezesTheCountdown) {
  Start(AdFill::ready);
  Run(0.5f);
  sdk->ShowRewardedVideo();
  Run(1);
  // One second is 32 frames, the first of which only opens the ad, so 3 - 31/32 = 2.03125 s are
  // left, or 65 frames.
  const float left = sdk->screen(kW, kH)->secondsLeft;
  sdk->OnApplicationPause(true);
  Run(10);
  EXPECT_FLOAT_EQ(sdk->screen(kW, kH)->secondsLeft, left);
  sdk->OnApplicationPause(false);
  // Drops the opening events, so that the final check sees only the end of the video.
  heard.Take();
  Run(left);
  EXPECT_THAT(heard.Take(),
              ElementsAre("RewardedVideoAdEndedEvent", "RewardedVideoAdRewardedEvent reward 1",
                          "RewardedVideoAdClosedEvent"));
}

}  // namespace
}  // namespace engine
