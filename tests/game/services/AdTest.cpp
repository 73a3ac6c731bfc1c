#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Loop.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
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

// "after show reward close": the delivery and the events by name. Streamed: GCC 12 at -O3
// takes appending to a std::string in this loop for an overlapping copy (-Werror=restrict).
std::string CaseName(Delivery d, const std::vector<int>& order,
                     const std::array<const char*, 3>& events) {
  std::ostringstream name;
  name << DeliveryName(d);
  for (int e : order) name << ' ' << events[e];
  return name.str();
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
  // What the caller of one show should see: the first event that tells the outcome decides it
  // (`showed` for `tells`), and it is heard with adHide once an event that takes the ad off
  // the screen (`ends`) has come; until then the game's time holds.
  static void ExpectOneOutcome(const std::vector<int>& order, int tells,
                               std::initializer_list<int> ends, const std::string& kind) {
    const std::string outcome = order.front() == tells ? "showed" : "closed";
    const bool ended = std::any_of(order.begin(), order.end(), [&](int e) {
      return std::find(ends.begin(), ends.end(), e) != ends.end();
    });
    if (ended) {
      EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "cb " + outcome}));
      EXPECT_EQ(AdTrace(), Seq{kind + " " + outcome});
    } else {
      EXPECT_EQ(gSeq, Seq{"adShow"});  // told, but the ad is still up
      EXPECT_TRUE(AdTrace().empty());
    }
    EXPECT_EQ(IS::covering(), !ended);
    EXPECT_EQ(Time::held(), !ended);
  }
  void Reset() {
    gSeq.clear();
    Trace::StartRecording();
    _sdk->ClearCalls();
  }
};

// Whatever the SDK reports and in whatever order, the caller hears once, when the video has
// left the screen, and the first resolving event decides: a reward before the close is a
// reward, a close before it is not.
TEST_F(AdTest, VideoYieldsExactlyOneOutcomeInEveryEventOrder) {
  Started();
  _sdk->SetVideoAvailable(true);
  for (Delivery d : {Delivery::afterShow, Delivery::nextFrame, Delivery::insideShow}) {
    for (const std::vector<int>& order : EventOrders()) {
      SCOPED_TRACE(CaseName(d, order, {"reward", "close", "failed"}));
      Reset();
      if (d == Delivery::insideShow)
        for (int e : order) VideoEvent(e, d);
      Ad::Show(AdType::video, Cb());
      EXPECT_EQ(CallCount("ShowRewardedVideo"), 1);
      if (d != Delivery::insideShow) {
        EXPECT_EQ(gSeq, Seq{"adShow"});
        EXPECT_TRUE(Time::held());
        for (int e : order) VideoEvent(e, d);
        if (d == Delivery::nextFrame) Loop::Step(1.0f / 60.0f);
      }
      ExpectOneOutcome(order, 0, {1, 2}, "video");
    }
  }
}

// A success comes while the ad is still up: the caller hears it when the ad closes, and the
// close loads the next one.
TEST_F(AdTest, InterstitialYieldsExactlyOneOutcomeInEveryEventOrderAndReloadsAfterClose) {
  Started();
  _sdk->SetInterstitialReady(true);
  for (Delivery d : {Delivery::afterShow, Delivery::nextFrame, Delivery::insideShow}) {
    for (const std::vector<int>& order : EventOrders()) {
      SCOPED_TRACE(CaseName(d, order, {"succeeded", "failed", "closed"}));
      Reset();
      if (d == Delivery::insideShow)
        for (int e : order) InterEvent(e, d);
      Ad::Show(AdType::inter, Cb());
      if (d != Delivery::insideShow) {
        EXPECT_EQ(gSeq, Seq{"adShow"});
        for (int e : order) InterEvent(e, d);
        if (d == Delivery::nextFrame) Loop::Step(1.0f / 60.0f);
      }
      ExpectOneOutcome(order, 0, {1, 2}, "inter");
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
    testsupport::LogLines log(spdlog::level::debug);
    EXPECT_FALSE(Ad::IsReady(c.type));
    Ad::Show(c.type, Cb());
    EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "cb notready"}));
    EXPECT_EQ(CallCount(c.showCall), 0);
    EXPECT_EQ(VeltLines(log), Seq{c.line});
    EXPECT_EQ(AdTrace(), Seq{c.trace});
  }
  // Without a receiver there is no one to tell: not even the log line.
  testsupport::LogLines log(spdlog::level::debug);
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
  EXPECT_EQ(gSeq, Seq{"adShow"});
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "first showed", "adShow"}));
  EXPECT_TRUE(Time::held());  // the second video covers the game now
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "first showed", "adShow", "adHide", "second closed"}));
  EXPECT_FALSE(Time::held());
}

// The two sources on the singleton node, music first, with the silent device.
class AdSoundTest : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    Time::Reset();
    Resources::SetRoot(testsupport::AssetsDir());
    _device = std::make_unique<AudioDevice>(AudioDevice::Backend::silent);
    Audio::SetBG(AudioName::ui, 0.5f, true);
    Audio::PlayEffect(AudioName::anniu, 1, false);
    for (auto& c : Scene::Current().FindActive("singletones")->components())
      if (auto* source = dynamic_cast<AudioSource*>(c.get())) _sources.push_back(source);
    ASSERT_EQ(_sources.size(), 2u);
  }
  void TearDown() override {
    AdTest::TearDown();  // the sources go before the device
    _device.reset();
    Resources::ClearCache();
    Time::Reset();
  }
  float Music() const { return _sources[0]->volume(); }
  float Effect() const { return _sources[1]->volume(); }
  std::string MusicClip() const { return _sources[0]->clip() ? _sources[0]->clip()->name() : ""; }

  std::unique_ptr<AudioDevice> _device;
  std::vector<AudioSource*> _sources;
};

// The sound goes quiet for the whole ad and comes back at the volumes last asked for.
TEST_F(AdSoundTest, SoundIsMutedWhileTheAdIsPending) {
  Started();
  _sdk->SetVideoAvailable(true);
  Ad::Show(AdType::video, Cb());
  EXPECT_FLOAT_EQ(Music(), 0);
  EXPECT_FLOAT_EQ(Effect(), 0);
  _sdk->Fire(&AdSdkListener::RewardedVideoAdClosedEvent);
  EXPECT_FLOAT_EQ(Music(), 0.5f);
  EXPECT_FLOAT_EQ(Effect(), 1.0f);
}

// An interstitial reports its success as soon as it is up. The caller's reaction (here the
// stage music of the next attempt, as a stage start does) waits for the close: nothing is
// heard and no game time passes under the ad.
TEST_F(AdSoundTest, AnInterstitialKeepsTheGameSilentAndStillUntilItCloses) {
  Started();
  _sdk->SetInterstitialReady(true);
  Ad::Show(AdType::inter, [](AdRet r) {
    Cb()(r);
    Audio::SetBG(AudioName::bg1, 0.4f, true);
  });
  _sdk->Fire(&AdSdkListener::InterstitialAdOpenedEvent);
  _sdk->Fire(&AdSdkListener::InterstitialAdShowSucceededEvent);
  for (int frame = 0; frame < 3; ++frame) {
    Loop::Step(1.0f / 60.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
  }
  EXPECT_EQ(gSeq, Seq{"adShow"});
  EXPECT_FLOAT_EQ(Music(), 0);
  EXPECT_FLOAT_EQ(Effect(), 0);
  EXPECT_EQ(MusicClip(), "ui");

  _sdk->Fire(&AdSdkListener::InterstitialAdClosedEvent);
  EXPECT_EQ(gSeq, (Seq{"adShow", "adHide", "cb showed"}));
  EXPECT_EQ(MusicClip(), "bg1");
  EXPECT_FLOAT_EQ(Music(), 0.4f);
  EXPECT_FLOAT_EQ(Effect(), 1.0f);
  Loop::Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
}

// The desktop simulator, as the game meets it: from the show request to the close, by the
// countdown or by the close button, every frame is silent and holds game time; the caller
// hears at the close, and then sound and time come back.
TEST_F(AdSoundTest, TheDesktopSimulatorsAdsHoldTheGameUntilTheyClose) {
  AdSdk::Use(std::make_unique<DesktopAdSdk>(AdFill::ready));
  auto& sim = static_cast<DesktopAdSdk&>(AdSdk::Current());
  IS::InitService();
  constexpr float kDt = 1.0f / 32;
  auto run = [](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Loop::Step(kDt);
  };
  // What the game heard of the show, without the availability news.
  auto heard = [] {
    Seq out;
    for (const std::string& e : gSeq)
      if (!e.starts_with("adVideoAvailChg") && !e.starts_with("adInterAvailChg")) out.push_back(e);
    return out;
  };
  run(0.5f);  // the first interstitial and video have loaded
  for (AdType type : {AdType::inter, AdType::video}) {
    for (bool byClose : {false, true}) {
      SCOPED_TRACE(fmt::format("{} {}", type == AdType::inter ? "inter" : "video",
                               byClose ? "closed" : "counted down"));
      gSeq.clear();
      ASSERT_TRUE(Ad::IsReady(type));
      Ad::Show(type, Cb());
      const float seconds =
          type == AdType::inter ? DesktopAdSdk::kInterstitialSeconds : DesktopAdSdk::kVideoSeconds;
      for (int i = 0; i < static_cast<int>((seconds - 0.5f) / kDt); ++i) {
        Loop::Step(kDt);
        ASSERT_EQ(Time::deltaTime(), 0.0f) << "frame " << i;
        ASSERT_FLOAT_EQ(Music(), 0) << "frame " << i;
      }
      EXPECT_TRUE(sim.showing());
      EXPECT_EQ(heard(), Seq{"adShow"});
      if (byClose) {
        sim.HandlePointer(true, 370, 670, 375, 675);
        sim.HandlePointer(false, 370, 670, 375, 675);
      } else {
        run(0.5f + kDt);
      }
      EXPECT_FALSE(sim.showing());
      const std::string outcome = type == AdType::video && byClose ? "closed" : "showed";
      EXPECT_EQ(heard(), (Seq{"adShow", "adHide", "cb " + outcome}));
      EXPECT_FLOAT_EQ(Music(), 0.5f);
      Loop::Step(kDt);
      EXPECT_FLOAT_EQ(Time::deltaTime(), kDt);
      run(DesktopAdSdk::LoadSeconds(AdFill::ready));  // the next one loads
    }
  }
}

}  // namespace
