#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Loop.h"
#include "engine/resources/Resources.h"
#include "game/services/Ad.h"
#include "game/services/Audio.h"
#include "tests/game/services/AdTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

using namespace engine;
using namespace game;
using adtest::Cb;
using adtest::gSeq;

namespace {

using Seq = std::vector<std::string>;

// How the SDK delivers the events of one show: after Show has returned, at the next frame
// through its loop hook, or from inside the show request itself.
enum class Delivery { afterShow, nextFrame, insideShow };
const char* DeliveryName(Delivery d) {
  return d == Delivery::afterShow   ? "after show"
         : d == Delivery::nextFrame ? "next frame"
                                    : "inside show";
}

// Every order of every non-empty subset of {0, 1, 2}.
std::vector<std::vector<int>> EventOrders() {
  std::vector<std::vector<int>> orders;
  for (int mask = 1; mask < 8; ++mask) {
    std::vector<int> order;
    for (int e = 0; e < 3; ++e)
      if (mask & (1 << e)) order.push_back(e);
    do orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
  }
  return orders;
}

class AdTest : public adtest::AdFixture {
 protected:
  // Fires one video event: 0 reward, 1 close, 2 show failed.
  void VideoEvent(int e, Delivery d) {
    const AdPlacement reward{"reward", 1};
    const AdError error{3, "another ad is on screen"};
    switch (e) {
      case 0:
        return Deliver(d, true, &AdSdkListener::RewardedVideoAdRewardedEvent, reward);
      case 1:
        return Deliver(d, true, &AdSdkListener::RewardedVideoAdClosedEvent);
      default:
        return Deliver(d, true, &AdSdkListener::RewardedVideoAdShowFailedEvent, error);
    }
  }
  // Fires one interstitial event: 0 show succeeded, 1 show failed, 2 closed.
  void InterEvent(int e, Delivery d) {
    const AdError error{2, "no ad loaded"};
    switch (e) {
      case 0:
        return Deliver(d, false, &AdSdkListener::InterstitialAdShowSucceededEvent);
      case 1:
        return Deliver(d, false, &AdSdkListener::InterstitialAdShowFailedEvent, error);
      default:
        return Deliver(d, false, &AdSdkListener::InterstitialAdClosedEvent);
    }
  }
  template <typename... Params, typename... Args>
  void Deliver(Delivery d, bool video, void (AdSdkListener::*event)(Params...), Args&&... args) {
    if (d == Delivery::afterShow) return _sdk->Fire(event, std::forward<Args>(args)...);
    if (d == Delivery::nextFrame) return _sdk->Queue(event, std::forward<Args>(args)...);
    if (video) return _sdk->FireInsideShowRewardedVideo(event, std::forward<Args>(args)...);
    _sdk->FireInsideShowInterstitial(event, std::forward<Args>(args)...);
  }
  void Reset() {
    gSeq.clear();
    Trace::StartRecording();
    _sdk->ClearCalls();
  }
};

// Whatever the SDK reports and in whatever order, the caller hears once, and the first
// resolving event decides: a reward before the close is a reward, a close before it is not.
TEST_F(AdTest, VideoYieldsExactlyOneOutcomeInEveryEventOrder) {
  Started();
  _sdk->SetVideoAvailable(true);
  for (Delivery d : {Delivery::afterShow, Delivery::nextFrame, Delivery::insideShow}) {
    for (const std::vector<int>& order : EventOrders()) {
      std::string name = DeliveryName(d);
      for (int e : order)
        name += " " + std::string(e == 0 ? "reward" : e == 1 ? "close" : "failed");
      SCOPED_TRACE(name);
      Reset();
      const std::string outcome = order.front() == 0 ? "showed" : "closed";
      if (d == Delivery::insideShow)
        for (int e : order) VideoEvent(e, d);
      Ad::Show(AdType::video, Cb());
      EXPECT_EQ(CallCount("ShowRewardedVideo"), 1);
      if (d == Delivery::insideShow) {
        EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "cb " + outcome}));  // before Show returned
      } else {
        EXPECT_EQ(gSeq, Seq{"adShow"});
        for (int e : order) VideoEvent(e, d);
        if (d == Delivery::nextFrame) Loop::Step(1.0f / 60.0f);
      }
      EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "cb " + outcome}));
      EXPECT_EQ(AdTrace(), Seq{"video " + outcome});
    }
  }
}

// A success may come while the ad is still up; the close after it only loads the next one.
TEST_F(AdTest, InterstitialYieldsExactlyOneOutcomeInEveryEventOrderAndReloadsAfterClose) {
  Started();
  _sdk->SetInterstitialReady(true);
  for (Delivery d : {Delivery::afterShow, Delivery::nextFrame, Delivery::insideShow}) {
    for (const std::vector<int>& order : EventOrders()) {
      std::string name = DeliveryName(d);
      for (int e : order)
        name += " " + std::string(e == 0 ? "succeeded" : e == 1 ? "failed" : "closed");
      SCOPED_TRACE(name);
      Reset();
      const std::string outcome = order.front() == 0 ? "showed" : "closed";
      if (d == Delivery::insideShow)
        for (int e : order) InterEvent(e, d);
      Ad::Show(AdType::inter, Cb());
      if (d != Delivery::insideShow) {
        EXPECT_EQ(gSeq, Seq{"adShow"});
        for (int e : order) InterEvent(e, d);
        if (d == Delivery::nextFrame) Loop::Step(1.0f / 60.0f);
      }
      EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "cb " + outcome}));
      EXPECT_EQ(AdTrace(), Seq{"inter " + outcome});
      bool closed = std::find(order.begin(), order.end(), 2) != order.end();
      EXPECT_EQ(CallCount("LoadInterstitial"), closed ? 1 : 0);
    }
  }
}

TEST_F(AdTest, NothingAvailableIsNotReadyBeforeShowReturns) {
  Started();
  struct Case {
    AdType type;
    const char* showCall;
    const char* line;
    const char* trace;
  };
  for (const Case& c :
       {Case{AdType::video, "ShowRewardedVideo",
             "velt-script: ShowRewardedVideoButtonClicked: not ready", "video notready"},
        Case{AdType::inter, "ShowInterstitial",
             "velt-script: ShowInterstitialButtonClicked: not ready", "inter notready"}}) {
    SCOPED_TRACE(c.trace);
    Reset();
    testsupport::LogLines log;
    EXPECT_FALSE(Ad::IsReady(c.type));
    Ad::Show(c.type, Cb());
    EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "cb notready"}));
    EXPECT_EQ(CallCount(c.showCall), 0);
    EXPECT_EQ(VeltLines(log), Seq{c.line});
    EXPECT_EQ(AdTrace(), Seq{c.trace});
  }
  // Without a receiver there is no one to tell: not even the log line.
  testsupport::LogLines log;
  IS::ShowVideo(nullptr);
  IS::ShowInterstitial(nullptr);
  EXPECT_TRUE(VeltLines(log).empty());
}

// A banner (or any kind the game does not know) is shown as soon as it is asked for,
// whether one has loaded or not; readiness follows the latest banner load.
TEST_F(AdTest, BannerIsShownAtOnceWhateverItsLoadState) {
  Started();
  _ear->note = [this] { return _sdk->calls().empty() ? std::string() : _sdk->calls().back(); };
  for (AdType type : {AdType::banner, static_cast<AdType>(7)}) {
    for (int load : {0, 1, 2}) {  // none yet, loaded, failed
      SCOPED_TRACE(fmt::format("type {} load {}", static_cast<int>(type), load));
      IS::ResetForTests();
      if (load == 1) _sdk->Fire(&AdSdkListener::BannerAdLoadedEvent);
      if (load == 2) _sdk->Fire(&AdSdkListener::BannerAdLoadFailedEvent, AdError{1, "no fill"});
      Reset();
      EXPECT_EQ(Ad::IsReady(type), load == 1);
      Ad::Show(type, Cb());
      EXPECT_EQ(gSeq, (Seq{"adShow []", "adHide [DisplayBanner]", "cb showed"}));
      EXPECT_EQ(AdTrace(), Seq{"banner showed"});
    }
  }
}

TEST_F(AdTest, ReadinessIsAskedOfTheSdkEvenBeforeTheServiceStarts) {
  for (bool available : {false, true}) {
    _sdk->SetVideoAvailable(available);
    _sdk->SetInterstitialReady(!available);
    EXPECT_EQ(Ad::IsReady(AdType::video), available);
    EXPECT_EQ(Ad::IsReady(AdType::inter), !available);
  }
  EXPECT_EQ(CallCount("Init " + std::string(kKey) + " rewardedVideo interstitial banner"), 0);
}

// The second show takes the pending slot: the first caller is never answered, and the game
// has heard adShow twice with one adHide to come.
TEST_F(AdTest, SecondVideoWhilePendingDropsTheFirstCaller) {
  Started();
  _sdk->SetVideoAvailable(true);
  Ad::Show(AdType::video, Cb("first"));
  Ad::Show(AdType::video, Cb("second"));
  EXPECT_EQ(gSeq, (Seq{"adShow", "adShow"}));
  _sdk->Fire(&AdSdkListener::RewardedVideoAdRewardedEvent, AdPlacement{"reward", 1});
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  EXPECT_EQ(gSeq, (Seq{"adShow", "adShow", "adHide", "second showed"}));
  EXPECT_EQ(AdTrace(), Seq{"video showed"});
}

// A caller that reacts to its outcome by showing the next video keeps that one pending: the
// slot is emptied before the caller hears, not after.
TEST_F(AdTest, ShowingAgainFromInsideTheOutcomeKeepsTheNewShowPending) {
  Started();
  _sdk->SetVideoAvailable(true);
  Ad::Show(AdType::video, [](AdRet r) {
    Cb("first")(r);
    Ad::Show(AdType::video, Cb("second"));
  });
  _sdk->Fire(&AdSdkListener::RewardedVideoAdRewardedEvent, AdPlacement{"reward", 1});
  EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "first showed", "adShow"}));
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "first showed", "adShow", "adHide", "second closed"}));
}

// The sound goes quiet for the whole ad and comes back at the volumes last asked for.
TEST_F(AdTest, SoundIsMutedWhileTheAdIsPending) {
  AudioDevice device(AudioDevice::Backend::silent);
  Resources::SetRoot(testsupport::AssetsDir());
  Started();
  _sdk->SetVideoAvailable(true);
  Audio::SetBG(AudioName::ui, 0.5f, true);
  Audio::PlayEffect(AudioName::anniu, 1, false);
  std::vector<AudioSource*> sources;
  for (auto& c : Scene::Current().FindActive("singletones")->components())
    if (auto* s = dynamic_cast<AudioSource*>(c.get())) sources.push_back(s);
  ASSERT_EQ(sources.size(), 2u);

  Ad::Show(AdType::video, Cb());
  EXPECT_FLOAT_EQ(sources[0]->volume(), 0);
  EXPECT_FLOAT_EQ(sources[1]->volume(), 0);
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  EXPECT_FLOAT_EQ(sources[0]->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sources[1]->volume(), 1.0f);
  Scene::Reset();  // the sources go before the device
  Resources::ClearCache();
}

}  // namespace
