/*
 * Drives the ad service from the SDK side and checks what it passes on: start-up calls, log lines,
 * broadcasts, readiness, interstitial retries, application pauses and a pending outcome. Cases
 * fire events through the scripted SDK and compare the calls it received, the entries in gSeq and
 * the captured log lines. The service hears events only while it is subscribed, so most cases
 * begin with Started, which also clears the start-up calls so that counts begin at zero. The retry
 * cases step the loop as well, because waits pass frame by frame.
 */
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/services/Ad.h"
#include "game/services/IS.h"
#include "tests/game/services/AdTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

using namespace engine;
using namespace game;
using adtest::Cb;
using adtest::gSeq;

namespace {

using Seq = std::vector<std::string>;

class ISTest : public adtest::AdFixture {};

// The main scene carries Ad, whose start brings the service up before the first update.
TEST_F(ISTest, MainSceneStartsTheSdksOnceInTheirOrder) {
  Resources::SetRoot(testsupport::AssetsDir());
  testsupport::LogLines log(spdlog::level::debug);
  // Both values are set before the scene starts, because the service asks for them during start-up
  // and writes them to the log.
  _sdk->SetAdvertiserId("ad-id-7");
  _sdk->SetEngineVersion("2.4");
  ASSERT_TRUE(Template::LoadScene("scenes/main"));
  EXPECT_TRUE(_sdk->calls().empty());  // not in the creation phase
  Loop::Step(1.0f / 60.0f);

  // Subscribe stands ahead of both loads, so even an answer given from inside a load call finds a
  // listener.
  EXPECT_EQ(_sdk->calls(),
            (Seq{"SetClientSideCallbacks true", "AdvertiserId", "EngineVersion",
                 "Init 5e1d7a2c rewardedVideo interstitial banner", "ValidateIntegration",
                 "Subscribe", "LoadBanner standard bottom", "LoadInterstitial"}));
  EXPECT_EQ(VeltLines(log),
            (Seq{"velt-script: MyAppStart Start called",
                 "velt-script: AdSdk.AdvertiserId : ad-id-7", "velt-script: velt version2.4",
                 "velt-script: AdSdk.Init", "velt-script: AdSdk.ValidateIntegration",
                 "velt-script: LoadInterstitialButtonClicked"}));
  EXPECT_EQ(_deepLinkStarts, 1);

  // With the list emptied first, one more call of any kind from the second InitService would show.
  _sdk->ClearCalls();
  IS::InitService();
  EXPECT_TRUE(_sdk->calls().empty());
  EXPECT_EQ(_deepLinkStarts, 1);
}

TEST_F(ISTest, EveryEventIsLoggedExactly) {
  Started();
  const AdError showError{3, "another ad is on screen"};
  const AdError loadError{1, "no fill"};
  struct Case {
    std::function<void(ScriptedAdSdk&)> fire;
    const char* line;  // null: the event is not logged
  };
  const Case cases[] = {
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::RewardedVideoAdOpenedEvent); },
       "velt-script: I got RewardedVideoAdOpenedEvent"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::RewardedVideoAdClosedEvent); },
       "velt-script: I got RewardedVideoAdClosedEvent"},
      {[](ScriptedAdSdk& s) {
         s.Fire(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, true);
       },
       "velt-script: I got RewardedVideoAvailabilityChangedEvent, value = True"},
      {[](ScriptedAdSdk& s) {
         s.Fire(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, false);
       },
       "velt-script: I got RewardedVideoAvailabilityChangedEvent, value = False"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::RewardedVideoAdStartedEvent); },
       "velt-script: I got RewardedVideoAdStartedEvent"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::RewardedVideoAdEndedEvent); },
       "velt-script: I got RewardedVideoAdEndedEvent"},
      {[](ScriptedAdSdk& s) {
         // The log turns the pair round: {"coins", 5} is written as amount = 5 name = coins.
         s.Fire(&AdSdkListener::RewardedVideoAdRewardedEvent, AdPlacement{"coins", 5});
       },
       "velt-script: I got RewardedVideoAdRewardedEvent, amount = 5 name = coins"},
      {[&](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::RewardedVideoAdShowFailedEvent, showError); },
       "velt-script: I got RewardedVideoAdShowFailedEvent, code :  3, description : another ad is "
       "on screen"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::InterstitialAdReadyEvent); },
       "velt-script: I got InterstitialAdReadyEvent"},
      {[&](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::InterstitialAdLoadFailedEvent, loadError); },
       "velt-script: I got InterstitialAdLoadFailedEvent, code: 1, description : no fill"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::InterstitialAdShowSucceededEvent); },
       "velt-script: I got InterstitialAdShowSucceededEvent"},
      {[&](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::InterstitialAdShowFailedEvent, showError); },
       "velt-script: I got InterstitialAdShowFailedEvent, code :  3, description : another ad is "
       "on screen"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::InterstitialAdClickedEvent); },
       "velt-script: I got InterstitialAdClickedEvent"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::InterstitialAdOpenedEvent); },
       "velt-script: I got InterstitialAdOpenedEvent"},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::BannerAdClickedEvent); }, nullptr},
      {[](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::BannerAdLoadedEvent); },
       "velt-script: I got BannerAdLoadedEvent"},
      {[&](ScriptedAdSdk& s) { s.Fire(&AdSdkListener::BannerAdLoadFailedEvent, loadError); },
       "velt-script: I got BannerAdLoadFailedEvent, code: 1, description : no fill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "banner clicked");
    // A new capture for each case, so the comparison sees the lines of one event and an extra line
    // fails it as surely as a missing one.
    testsupport::LogLines log(spdlog::level::debug);
    c.fire(*_sdk);
    EXPECT_EQ(VeltLines(log), c.line ? Seq{c.line} : Seq{});
  }
  // The close is the one event followed by a load of its own, which is logged too.
  testsupport::LogLines log(spdlog::level::debug);
  _sdk->Fire(&AdSdkListener::InterstitialAdClosedEvent);
  EXPECT_EQ(VeltLines(log), (Seq{"velt-script: I got InterstitialAdClosedEvent",
                                 "velt-script: LoadInterstitialButtonClicked"}));
}

TEST_F(ISTest, AvailabilityEventsAreBroadcastAndReadinessAskedOfTheSdk) {
  Started();
  _sdk->Fire(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, true);
  _sdk->Fire(&AdSdkListener::RewardedVideoAvailabilityChangedEvent, false);
  _sdk->Fire(&AdSdkListener::InterstitialAdReadyEvent);
  EXPECT_EQ(gSeq, (Seq{"adVideoAvailChg true", "adVideoAvailChg false", "adInterAvailChg true"}));
  // The events are news for listeners only; the answer comes from the SDK at the time.
  EXPECT_FALSE(IS::IsVideoReady());
  // The ready event was the latest news, yet SetInterstitialReady was never called on the scripted
  // SDK, so the answer stays false.
  EXPECT_FALSE(IS::IsInterReady());
}

// However often the network fails, the next interstitial is asked for again: at once after
// the first failure, then after 1 s doubling up to 60 s (real time, also while the game's
// time holds), and at once again after one has loaded.
TEST_F(ISTest, InterstitialLoadFailuresAreRetriedAfterAGrowingCappedWait) {
  Started();
  // Stops game time while the loop goes on stepping: a retry timed on scaled time would never
  // come.
  Time::timeScale(0);
  constexpr float kDt = 0.125f;
  // Seconds from each failure to the next load. The seventh failure waits 32; the eighth would
  // double to 64 and is held at 60.
  const float waits[] = {0, 1, 2, 4, 8, 16, 32, 60, 60, 60};
  int loads = 0;
  for (float wait : waits) {
    // wait is a reference into waits, so the pointer difference is its index: the entry 4 is
    // reported as failure 4.
    SCOPED_TRACE(fmt::format("failure {}", &wait - waits + 1));
    _sdk->Fire(&AdSdkListener::InterstitialAdLoadFailedEvent, AdError{1, "no fill"});
    float waited = 0;
    // Steps until one more load than before has been asked for. The limit of 120 s, twice the
    // longest wait, ends the loop if no retry comes, and the assertion below then reports it.
    while (CallCount("LoadInterstitial") == loads && waited < 120) {
      Loop::Step(kDt);
      waited += kDt;
    }
    ++loads;
    ASSERT_EQ(CallCount("LoadInterstitial"), loads);
    // Time is counted in whole frames, so the retry may be seen up to one frame of 0.125 s off.
    EXPECT_NEAR(waited, wait, kDt);
  }
  EXPECT_EQ(gSeq, Seq(std::size(waits), "adInterAvailChg false"));
  _sdk->Fire(&AdSdkListener::InterstitialAdReadyEvent);
  // A successful load resets the wait but asks for nothing itself.
  EXPECT_EQ(CallCount("LoadInterstitial"), loads);
  _sdk->Fire(&AdSdkListener::InterstitialAdLoadFailedEvent, AdError{1, "no fill"});
  // No frame is stepped after the failure, so the retry has to come from inside the Fire call.
  // Without the reset it would wait another 60 s.
  EXPECT_EQ(CallCount("LoadInterstitial"), loads + 1);
  // The time scale is global and the fixture does not restore it; left at 0 it would hold game
  // time in later cases.
  Time::timeScale(1);
}

// A network that never fills, through the desktop simulator (each load fails 0.5 s after
// it is asked for): a minute brings seven failures, not one every half second.
TEST_F(ISTest, ANetworkThatNeverFillsIsNotAskedInATightLoop) {
  // Replaces the scripted SDK the fixture installed, so _sdk is no longer the one in use and this
  // case reads gSeq instead of CallCount.
  AdSdk::Use(std::make_unique<DesktopAdSdk>(AdFill::never));
  IS::InitService();
  constexpr float kDt = 1.0f / 32;
  std::vector<double> failedAt;
  // The fixture does not reset the clock, so failures are measured from here.
  const double start = Time::unscaledTime();
  for (int i = 0; i < 60 * 32; ++i) {
    // Only entries added during this frame are looked at, which lets each failure be dated with
    // the frame it arrived in.
    const size_t before = gSeq.size();
    Loop::Step(kDt);
    for (size_t e = before; e < gSeq.size(); ++e)
      if (gSeq[e] == "adInterAvailChg false") failedAt.push_back(Time::unscaledTime() - start);
  }
  // Asked at 0, 0.5, 2, 4.5, 9, 17.5 and 34: each answer half a second later.
  const std::vector<double> expected{0.5, 1, 2.5, 5, 9.5, 18, 34.5};
  // The wait after the failure at 34.5 is 32 s, so the next load would be asked for at 66.5, past
  // the minute. The size is asserted first because the loop below indexes failedAt by expected.
  ASSERT_EQ(failedAt.size(), expected.size()) << fmt::format("{}", fmt::join(failedAt, " "));
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(failedAt[i], expected[i], 2 * kDt);
}

TEST_F(ISTest, BannerReadinessFollowsTheLatestLoad) {
  Started();
  EXPECT_FALSE(IS::IsBannerReady());
  _sdk->Fire(&AdSdkListener::BannerAdLoadedEvent);
  EXPECT_TRUE(IS::IsBannerReady());
  _sdk->Fire(&AdSdkListener::BannerAdLoadFailedEvent, AdError{1, "no fill"});
  EXPECT_FALSE(IS::IsBannerReady());
  _sdk->Fire(&AdSdkListener::BannerAdLoadedEvent);
  EXPECT_TRUE(Ad::IsReady(AdType::banner));
  IS::HideBanner();
  EXPECT_EQ(_sdk->calls().back(), "HideBanner");
}

TEST_F(ISTest, ApplicationPauseIsLoggedAndForwarded) {
  Started();
  testsupport::LogLines log(spdlog::level::debug);
  Loop::Pause(true);
  Loop::Pause(false);
  EXPECT_EQ(_sdk->calls(), (Seq{"OnApplicationPause true", "OnApplicationPause false"}));
  EXPECT_EQ(VeltLines(log), (Seq{"velt-script: OnApplicationPause = True",
                                 "velt-script: OnApplicationPause = False"}));
}

// A pending outcome belongs to the service, not to the instance: a new instance, started
// again, delivers it. The gone instance hears nothing more.
TEST_F(ISTest, AGoneInstanceLeavesTheSdkAndAPendingOutcomeSurvivesIt) {
  Started();
  _sdk->SetVideoAvailable(true);
  IS::ShowVideo(Cb());
  // Takes the service instance and the listening ear away together; the callback given to
  // ShowVideo stays pending.
  Scene::Reset();
  EXPECT_EQ(_sdk->calls().back(), "Unsubscribe");
  _sdk->Fire(&AdSdkListener::RewardedVideoAdRewardedEvent, AdPlacement{"reward", 1});
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  EXPECT_TRUE(gSeq.empty());
  IS::InitService();
  // The reward fired while nobody was subscribed was not kept, so it is sent again: a close alone
  // would give "closed".
  _sdk->Fire(&AdSdkListener::RewardedVideoAdRewardedEvent, AdPlacement{"reward", 1});
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  // Only the caller's entry appears, since the ear that writes adHide went with the old scene.
  EXPECT_EQ(gSeq, Seq{"cb showed"});
}

}  // namespace
