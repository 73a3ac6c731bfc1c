#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

#include "engine/anim/TrailEffect.h"
#include "engine/core/Loop.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/progress/Game.h"
#include "game/stage/Buddy.h"
#include "game/stage/Role.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/Stage.h"
#include "game/stage/StageStub.h"
#include "tests/game/BootTestSupport.h"
#include "tests/game/stage/StageTestAccess.h"
#include "tests/support/LogLines.h"

using namespace game;
using boottest::TraceLines;

namespace {

// Fixed step, so frame counts turn into exact times: 30 frames are 0.5 s and 60 are 1 s.
constexpr float kDt = 1.0f / 60.0f;
// Used both as the maxStage setting and as the number of stage files and config records written,
// so stage 13 is the last one and 12 is the last that can advance.
constexpr uint32_t kStages = 13;

// Start at (1, 2), success line at x 11, four buddies (two carry their Buddy already).
constexpr const char* kStageTemplate = R"({"name":"stage","components":[{"type":"StageStub",
  "_startPos":"start","_hookRoot":"hooks","_boardRoot":"boards","_buddyRoot":"buddies",
  "_tunnelRoot":"tunnels","_failLine":"fail","_succLine":"succ","_guide":"guide"}],
 "children":[
  {"name":"start","position":[1,2]},
  {"name":"hooks","children":[{"name":"h1","position":[3,4]},{"name":"h2"}]},
  {"name":"boards","children":[{"name":"b1","components":[{"type":"Board"}]}]},
  {"name":"tunnels","children":[{"name":"t1"}]},
  {"name":"buddies","children":[{"name":"u1","components":[{"type":"Buddy"}]},{"name":"u2"},
     {"name":"u3","components":[{"type":"Buddy"}]},{"name":"u4"}]},
  {"name":"guide","components":[{"type":"GuideStub"}]},
  {"name":"succ","position":[11,0],"components":[{"type":"SuccLineStub","_shadow":"succ/shadow"}],
   "children":[{"name":"shadow"}]},
  {"name":"fail","position":[0,-6],"components":[{"type":"FailLineStub"}]}]})";

// Stands in for the ad service: records what is asked and answers with the scripted outcomes
// (notready when the script is empty), at once or when told to.
struct AdScript {
  // Grows in call order and is not cleared here; a test that checks one step at a time clears it
  // before that step.
  std::vector<AdType> asked;
  // Each call answered at once uses up one entry from the front. Deferred calls leave the queue
  // alone.
  std::deque<AdRet> outcomes;
  // While true, Show keeps the callback and returns, which leaves the caller waiting as if an ad
  // were on screen.
  bool deferred = false;
  // Holds a single callback, so a second deferred Show before Deliver replaces the first.
  std::function<void(AdRet)> pending;

  // Records the request first, so it is counted whether the answer comes now or later.
  void Show(AdType type, std::function<void(AdRet)> callback) {
    asked.push_back(type);
    if (deferred) {
      pending = std::move(callback);
      return;
    }
    // The outcome is taken off the queue before the callback runs, so an ad requested from inside
    // the callback gets the next outcome and not the same one again.
    AdRet ret = outcomes.empty() ? AdRet::notready : outcomes.front();
    if (!outcomes.empty()) outcomes.pop_front();
    callback(ret);
  }
  // Needs a pending callback, because calling an empty std::function throws. The callback is moved
  // out and the slot cleared before the call, so a new deferred request made inside it is kept.
  void Deliver(AdRet ret) {
    auto callback = std::move(pending);
    pending = nullptr;
    callback(ret);
  }
};

// Owns a copy of the arguments, since the hook receives them only by reference for the length of
// the call.
struct PanelCall {
  PanelName name;
  EvtArgs args;
};

// The shipped main scene booted on test content: 13 stages, a short celebration, the
// ad pacing of a new settings record (10, 3, 2).
class StageTest : public testing::Test {
 protected:
  // Order matters: old scene, clock and game state go first, then the assets are written and the
  // hooks set, and only then is the scene loaded. Recording starts last, so no boot lines show up
  // in the traces that tests compare.
  void SetUp() override {
    engine::Scene::Reset();
    engine::Time::Reset();
    Game::ResetForTests();
    Setting::ClearOverrides();
    _assets.CopyReal("scenes/main.json");
    _assets.LinkReal("ui");  // the scene's own UI pictures
    _assets.CopyReal("cfg/strs.json");
    _assets.CopyReal("stageObj/role.json");
    _assets.CopyReal("stageObj/rope.json");
    _assets.LinkReal("stageRes");
    _assets.LinkReal("animation");
    // Doubled braces are literal braces to fmt; the single {} takes kStages. passTime is 0.5 s,
    // which at 1/60 s a frame is about 30 frames of celebration.
    _assets.Write("stageObj/setting.json",
                  fmt::format(R"({{"name":"setting","components":[{{"type":"Setting",
        "startStage":0,"maxStage":{},"repeatStage":false,"passTime":0.5,"stageShadowOffset":[0.1,-0.2]}}]}})",
                              kStages));
    // Builds the config records and the stage files in one loop, so ids 1 to 13 each have both.
    // The comma goes in front of every record but the first, which keeps the JSON array valid. All
    // stages share one template and a star time of 20.
    std::string stages;
    for (uint32_t s = 1; s <= kStages; ++s) {
      stages += fmt::format(R"({}{{"id":{},"starTime":20}})", s > 1 ? "," : "", s);
      _assets.Write(fmt::format("stages/stage{}.json", s), kStageTemplate);
    }
    _assets.Write("cfg/cfg.json",
                  R"({"appKey":"0123abcd","skins":[{"id":1},{"id":2}],"stages":[)" + stages + "]}");
    _assets.Write("cfg/rank.json", R"({"ranks":[{"head":1,"star":3}]})");

    // Both hooks capture this, so they must not outlive the fixture; TearDown puts the real
    // functions back.
    StageTestAccess::ShowAd(
        [this](AdType t, std::function<void(AdRet)> cb) { _ads.Show(t, std::move(cb)); });
    StageTestAccess::WatchPanels([this](PanelName n, const EvtArgs& a) {
      _panels.push_back({n, a});
    });
    // A fatal failure here ends SetUp and gtest skips the test body, so no test runs with a null
    // _stage.
    ASSERT_TRUE(engine::Template::LoadScene("scenes/main"));
    Frames(1);  // the boot's start phase
    _stage = engine::Scene::Current().FindComponent<Stage>();
    ASSERT_TRUE(_stage);
    engine::Trace::StartRecording();
  }
  // The time scale is put back to 1 because a test may end with the clock stopped, as the clock
  // test does at scale 0.
  void TearDown() override {
    engine::Trace::StopRecording();
    StageTestAccess::Restore();
    engine::Time::timeScale(1);
    engine::Scene::Reset();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::Step(kDt);
  }
  // Takes the same route as a start button, by event and not by a direct call. Listeners run
  // inside Emit, so tests can check the result on the next line without stepping a frame.
  static void StartStage() { EvtCenter::Emit(Evt::nextStage); }
  // A pass by the hero, through the whole celebration.
  void PassAndCelebrate() {
    // 40 frames are about 0.67 s, which outlasts the 0.5 s passTime, so the stars are stored and
    // the result panel is open on return.
    _stage->OnStagePass(false);
    Frames(40);
  }
  // Returns copies in the order of opening, gathered since the test began or last cleared _panels.
  std::vector<PanelCall> Opened(PanelName name) const {
    std::vector<PanelCall> out;
    for (const PanelCall& c : _panels)
      if (c.name == name) out.push_back(c);
    return out;
  }
  // Compares whole lines, so "stage load 1" does not count "stage load 12".
  static size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  engine::Node* Hero() const { return StageTestAccess::role(*_stage)->node(); }
  // The hero is in play: its body is free (Go), not frozen (Reset).
  bool Going() const {
    return Hero()->GetComponent<engine::Rigidbody2D>()->constraints() ==
           engine::RigidbodyConstraints2D::none;
  }
  // Looked up afresh on each call, because a start replaces the loaded stage and a kept pointer
  // would dangle.
  StageStub* Loaded() const { return engine::Scene::Current().FindComponent<StageStub>(); }

  boottest::TempAssets _assets;
  boottest::TempPrefs _prefs;
  AdScript _ads;
  std::vector<PanelCall> _panels;
  // Not owned: it belongs to the scene and is valid only until Scene::Reset in TearDown.
  Stage* _stage = nullptr;
};

}  // namespace

// The whole event list is compared, so both a missing event and a changed order fail. The rescue
// total is 4 although only two buddies carry the component in the template, so the children are
// counted and not the components already there.
TEST_F(StageTest, StartLoadsTheStoredStageAndPlacesTheHero) {
  StartStage();
  EXPECT_EQ(TraceLines("stage"), std::vector<std::string>{"stage load 1"});
  EXPECT_EQ(TraceLines("evt"),
            (std::vector<std::string>{"evt nextStage", "evt stageBegin", "evt stageTimeChg",
                                      "evt buddyRescue", "evt showStageAD"}));
  EXPECT_EQ(Stage::time(), 0.0f);
  EXPECT_EQ(Stage::buddyRescueNum(), 0u);
  EXPECT_EQ(Stage::allRescueNum(), 4u);
  EXPECT_EQ(Hero()->position(), glm::vec3(1, 2, 0));
  EXPECT_TRUE(Going());
  ASSERT_TRUE(_stage->hookRoot());
  EXPECT_EQ(_stage->hookRoot()->childCount(), 2u);
  EXPECT_TRUE(engine::Scene::Current().FindActive("content")) << "play field shown";
  ASSERT_EQ(Opened(PanelName::stagePanel).size(), 1u);
  EXPECT_TRUE(Opened(PanelName::stagePanel)[0].args.empty());
  // The success line's shadow sits at the stage shadow offset on the stage layer.
  engine::Node* shadow = Loaded()->node()->Find("succ/shadow");
  // The success line stands at (11, 0), and the offset (0.1, -0.2) is added to it.
  EXPECT_EQ(shadow->position(), glm::vec3(11.1f, -0.2f, 0));
  EXPECT_EQ(shadow->layer(), *engine::Layers::IndexOf("stage"));
  EXPECT_TRUE(_ads.asked.empty()) << "no interstitial before the highest stage passes 10";
  EXPECT_EQ(Stage::GetMat(StagePhysicsMaterial::board), nullptr);
}

// The UI camera sees the Default layer too: a trail there was drawn a second time, through
// the UI's camera, far off screen.
TEST_F(StageTest, HerosTrailIsSeenByTheStageCameraAlone) {
  StartStage();
  Frames(2);
  const auto* trail = engine::Scene::Current().FindComponent<engine::TrailEffect>();
  ASSERT_TRUE(trail);
  // Collects the names of the enabled cameras whose layer mask includes the trail's layer; one
  // extra name means the trail would be drawn twice.
  std::vector<engine::Camera*> cameras;
  engine::Camera::Enabled(cameras);
  std::vector<std::string> seeing;
  for (const engine::Camera* camera : cameras)
    if (camera->ortho().Sees(trail->node()->layer())) seeing.push_back(camera->node()->name());
  EXPECT_EQ(seeing, std::vector<std::string>{"camera"});
  EXPECT_EQ(trail->node()->layer(), *engine::Layers::IndexOf("stage"));
}

// A startStage other than 0 wins over the stored number: 3 with 7 stored loads 3, while 0 with 12
// stored loads 12. Recording restarts for each case so that exactly one load line is expected.
TEST_F(StageTest, StageNumberOfTheLoad) {
  struct Case {
    uint32_t startStage, stored, loaded;
  };
  for (const Case& c : {Case{3, 1, 3}, Case{3, 7, 3}, Case{0, 12, 12}}) {
    Setting::Inst()->startStage = c.startStage;
    Game::stage(c.stored);
    engine::Trace::StartRecording();
    StartStage();
    EXPECT_EQ(TraceLines("stage"), std::vector<std::string>{fmt::format("stage load {}", c.loaded)})
        << "startStage " << c.startStage << ", stored " << c.stored;
  }
  // The previous stage is gone at once.
  std::vector<StageStub*> stubs;
  // The true flag takes in inactive nodes, so an old stage that was merely hidden would be counted
  // too.
  engine::Scene::Current().roots()[0]->GetComponentsInChildren<StageStub>(stubs, true);
  EXPECT_EQ(stubs.size(), 1u);
}

// 30 frames give 0.5 s and 31 time events: one from the start of the stage and one per frame.
TEST_F(StageTest, ClockRunsInGameTimeAndProgressEmitsOnlyOnChange) {
  StartStage();
  Frames(30);
  EXPECT_NEAR(Stage::time(), 30 * kDt, 1e-4);
  EXPECT_EQ(Count(TraceLines("evt"), "evt stageTimeChg"), 31u);
  EXPECT_EQ(Stage::progress(), 0.0f);

  // Progress is the hero's x between start and success line: (6 - 1) / (11 - 1) = 0.5. Three
  // frames at the same x give one event. At x 16 it is 15 / 10 = 1.5.
  engine::Trace::StartRecording();
  Hero()->position({6, 2, 0});
  Frames(3);
  EXPECT_FLOAT_EQ(Stage::progress(), 0.5f);
  EXPECT_EQ(Count(TraceLines("evt"), "evt progressChg"), 1u);
  Hero()->position({-3, 2, 0});  // behind the start counts as the start
  Frames(1);
  EXPECT_EQ(Stage::progress(), 0.0f);
  Hero()->position({16, 2, 0});  // not capped
  Frames(1);
  EXPECT_FLOAT_EQ(Stage::progress(), 1.5f);

  const float before = Stage::time();
  engine::Time::timeScale(0);
  Frames(10);
  EXPECT_EQ(Stage::time(), before);
}

// Two stores happen at different moments: the highest stage is raised to the passed one at once,
// while the current stage, its stars and the next highest stage wait for the celebration. One
// second of play is within the star time of 20, so the time star is earned, but with no buddy
// rescued the total is 2.
TEST_F(StageTest, FreshPlayerPassingStageOneAdvancesAndShowsTheResult) {
  StartStage();
  Frames(60);
  _stage->OnStagePass(false);
  EXPECT_EQ(Game::maxStage(), 1u) << "the first pass ever reaches stage 1";
  EXPECT_EQ(Game::stage(), 1u) << "stored after the celebration";
  EXPECT_TRUE(Opened(PanelName::balancePanel).empty());
  EXPECT_EQ(Count(TraceLines("evt"), "evt stagePass"), 1u);
  const float clock = Stage::time();
  Frames(40);
  EXPECT_EQ(Stage::time(), clock) << "the clock stops at the pass";

  EXPECT_EQ(TraceLines("stage"), (std::vector<std::string>{"stage load 1", "stage pass 1 2"}));
  EXPECT_EQ(TraceLines("analytics"), std::vector<std::string>{"analytics 11001"});
  EXPECT_EQ(Game::stage(), 2u);
  EXPECT_EQ(Game::maxStage(), 2u);
  EXPECT_EQ(Game::GetStageStar(1), 2u);
  ASSERT_EQ(Opened(PanelName::balancePanel).size(), 1u);
  // Stage, total before, and the stars stored: no rescue (0 of 4), the time star.
  EXPECT_EQ(Opened(PanelName::balancePanel)[0].args,
            (EvtArgs{uint32_t{1}, uint32_t{0}, false, true}));
  EXPECT_FALSE(Going());

  // Replay: the result panel sets the passed stage back and starts again with a fresh load.
  engine::Trace::StartRecording();
  // Needed because the celebration has already stored stage 2, which a plain start would load.
  Game::stage(1);
  StartStage();
  EXPECT_EQ(TraceLines("stage"), std::vector<std::string>{"stage load 1"});
  EXPECT_EQ(Stage::time(), 0.0f);
}

// Time is compared in whole seconds: 20.9 counts as 20 and keeps the star, 21.0 counts as 21 and
// loses it. All four buddies are set as rescued, so only the time star varies between 3 and 2.
// Each case uses a new stage number, which keeps its pass line distinct in the one recording.
TEST_F(StageTest, TimeStarAgainstAStarTimeOfTwenty) {
  const std::pair<float, uint32_t> cases[] = {{20.9f, 3}, {21.0f, 2}, {20.4f, 3}};
  uint32_t stage = 3;
  for (auto [time, stars] : cases) {
    Game::stage(stage);
    StartStage();
    // Both values must be set after the start, which resets them to zero.
    Stage::buddyRescueNum(4);
    Stage::time(time);
    PassAndCelebrate();
    EXPECT_EQ(Count(TraceLines("stage"), fmt::format("stage pass {} {}", stage, stars)), 1u)
        << time;
    ++stage;
  }
}

// Two separate reasons to stay put: stage 13 equals maxStage, and repeatStage holds stage 5
// although 6 exists. Neither sends the analytics line of an advance, yet both still open the
// result panel, so the second call is at index 1.
TEST_F(StageTest, LastStageAndRepeatStageNeverAdvance) {
  Game::stage(kStages);
  StartStage();
  PassAndCelebrate();
  EXPECT_EQ(Game::stage(), kStages);
  EXPECT_TRUE(TraceLines("analytics").empty());

  Setting::Inst()->repeatStage = true;
  Game::stage(5);
  StartStage();
  PassAndCelebrate();
  EXPECT_EQ(Game::stage(), 5u);
  EXPECT_TRUE(TraceLines("analytics").empty());
  ASSERT_EQ(Opened(PanelName::balancePanel).size(), 2u);
  EXPECT_EQ(Opened(PanelName::balancePanel)[1].args[0], EvtArg{uint32_t{5}});
}

TEST_F(StageTest, StageTwelveAdvancedSendsItsFinishId) {
  Game::stage(12);
  StartStage();
  PassAndCelebrate();
  EXPECT_EQ(TraceLines("analytics"), std::vector<std::string>{"analytics 11012"});
  EXPECT_EQ(Game::stage(), 13u);
}

// No frame is stepped after the click, so the pass, the storing and the result panel must all
// happen inside the ad callback. The clock is set to 999, far over the star time of 20, so no time
// star is given.
TEST_F(StageTest, StageTwelveSkippedByVideoPassesAtOnceWithOneStar) {
  Game::stage(12);
  StartStage();
  _ads.outcomes = {AdRet::showed};
  Stage::OnAdClick();
  EXPECT_EQ(_ads.asked, std::vector<AdType>{AdType::video});
  EXPECT_EQ(TraceLines("analytics"),
            (std::vector<std::string>{"analytics 3004", "analytics 3005", "analytics 4012",
                                      "analytics 11012"}));
  EXPECT_EQ(Count(TraceLines("stage"), "stage pass 12 1"), 1u);
  EXPECT_EQ(Stage::time(), 999.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Game::GetStageStar(12), 1u);
  EXPECT_EQ(Opened(PanelName::balancePanel).size(), 1u) << "no celebration, no wait";
}

// Five frames are about 0.08 s, well inside the 0.5 s celebration. The later 60 frames outlast it,
// so a celebration still running would leave a second pass line and a second panel. The skip
// stores one star even with all four buddies rescued.
TEST_F(StageTest, SkipVideoWatchedDuringTheCelebrationReplacesIt) {
  StartStage();
  Stage::buddyRescueNum(4);
  _stage->OnStagePass(false);  // 3 stars were counted, not yet stored
  Frames(5);
  _ads.outcomes = {AdRet::showed};
  Stage::OnAdClick();
  EXPECT_EQ(Stage::time(), 999.0f);
  EXPECT_EQ(Game::GetStageStar(1), 1u);
  Frames(60);
  EXPECT_EQ(TraceLines("stage"), (std::vector<std::string>{"stage load 1", "stage pass 1 1"}));
  ASSERT_EQ(Opened(PanelName::balancePanel).size(), 1u);
  // The result shows the one star stored, not the three counted before the skip.
  EXPECT_EQ(Opened(PanelName::balancePanel)[0].args,
            (EvtArgs{uint32_t{1}, uint32_t{0}, false, false}));
}

// A video not watched hands back what it interrupted: the celebration, with its clock
// stopped and its stars, never an attempt that a pause could interrupt.
TEST_F(StageTest, SkipVideoNotWatchedDuringTheCelebrationLetsItFinish) {
  StartStage();
  Stage::buddyRescueNum(4);
  _stage->OnStagePass(false);
  Frames(5);
  const float clock = Stage::time();
  Stage::OnAdClick();  // not ready
  EXPECT_EQ(Stage::attempt(), AttemptState::passing);
  EXPECT_FALSE(Stage::playing());
  Frames(5);
  EXPECT_EQ(Stage::time(), clock);
  Frames(600);
  EXPECT_EQ(Stage::attempt(), AttemptState::result);
  EXPECT_EQ(TraceLines("stage"), (std::vector<std::string>{"stage load 1", "stage pass 1 3"}));
}

// The first click meets an empty script and is answered notready at once; the second is held open
// and then closed. In both cases the time scale must return to 1, or the game would stay frozen.
TEST_F(StageTest, SkipVideoNotWatchedResumesTheAttempt) {
  StartStage();
  Stage::OnAdClick();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Frames(1);
  EXPECT_TRUE(TraceLines("stage pass").empty());

  // While the video is up the game and the clock stand still.
  _ads.deferred = true;
  Stage::OnAdClick();
  const float clock = Stage::time();
  Frames(10);
  EXPECT_EQ(Stage::time(), clock);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Restarted after the click, so only what the answer itself causes is counted.
  engine::Trace::StartRecording();
  _ads.Deliver(AdRet::closed);
  Frames(2);
  EXPECT_GT(Stage::time(), clock);
  EXPECT_TRUE(TraceLines("analytics").empty());
  EXPECT_EQ(Count(TraceLines("evt"), "evt showStageAD"), 0u) << "the skip button stays as it was";
}

TEST_F(StageTest, FailureRestartsInPlaceWithTheSkipButton) {
  StartStage();
  Frames(20);
  // Moved off the start, and the clock run for 20 frames, so that the reset of both can be seen.
  Hero()->position({8, -6, 0});
  engine::Trace::StartRecording();
  _stage->OnStageFail();
  EXPECT_EQ(TraceLines("stage"), std::vector<std::string>{"stage fail 1"});
  EXPECT_EQ(Stage::time(), 0.0f);
  EXPECT_EQ(Hero()->position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(Stage::allRescueNum(), 4u);
  // Hidden as the attempt begins, shown for the retry once the in-stage panel is up.
  std::vector<std::string> lines = TraceLines();
  EXPECT_EQ(Count(lines, "evt showStageAD"), 2u);
  EXPECT_EQ(lines.back(), "evt showStageAD");
  EXPECT_EQ(Opened(PanelName::stagePanel).size(), 2u);
}

// The failure count is raised first and an ad is asked from 2 upwards. Only a shown ad sets it
// back to 0: notready leaves 2, the next failure makes it 3 and asks again, closed leaves 3, and
// the one after asks at 4.
TEST_F(StageTest, InterstitialPacingAfterFailures) {
  StartStage();
  struct Step {
    AdRet outcome;  // answered if an ad is asked
    bool asked;
    uint32_t deadCnt;
    bool analytics;
  };
  const Step steps[] = {
      {AdRet::showed, false, 1, false},   // first failure restarts at once
      {AdRet::showed, true, 0, true},     // second: shown, counted from zero again
      {AdRet::showed, false, 1, false},   // third restarts at once
      {AdRet::notready, true, 2, false},  // fourth: not ready, nothing reset
      {AdRet::closed, true, 3, false},    // so the fifth asks again
      {AdRet::showed, true, 0, true},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "failure " << ++i);
    engine::Trace::StartRecording();
    _ads.asked.clear();
    // Assigned and not appended, so an answer left over from a step that asked for no ad cannot
    // reach the next one.
    _ads.outcomes = {s.outcome};
    _stage->OnStageFail();
    EXPECT_EQ(_ads.asked.size(), s.asked ? 1u : 0u);
    if (s.asked) {
      EXPECT_EQ(_ads.asked[0], AdType::inter);
    }
    EXPECT_EQ(StageTestAccess::deadCnt(*_stage), s.deadCnt);
    EXPECT_EQ(TraceLines("analytics"), s.analytics ? std::vector<std::string>{"analytics 2005"}
                                                   : std::vector<std::string>{});
    // Shows that the attempt runs again right after the failure, with no frame in between.
    EXPECT_TRUE(StageTestAccess::timing(*_stage)) << "every outcome restarts the attempt";
    // Failures keep counting across passes and new stages.
    if (i == 2) StartStage();
  }
}

// The editor's test play of a draft: failure after failure, no interstitial between them.
TEST_F(StageTest, ATestPlayOfADraftShowsNoInterstitial) {
  StartStage();
  SharedStage draft;
  draft.rehearsal = true;
  SharedPlay::Use(draft);
  for (int i = 0; i < 4; ++i) {
    _ads.outcomes = {AdRet::showed};
    _stage->OnStageFail();
  }
  SharedPlay::Clear();
  EXPECT_TRUE(_ads.asked.empty());
  EXPECT_TRUE(StageTestAccess::timing(*_stage));
}

// The first failure restarts without an ad, so a second is needed to reach one. Ten frames before
// it give the clock a value other than zero, which makes both the standstill and the later reset
// visible.
TEST_F(StageTest, WhileTheFailureAdIsUpTheHeroWaitsAndTheClockStands) {
  StartStage();
  _stage->OnStageFail();
  Frames(10);
  Hero()->position({8, -6, 0});
  _ads.deferred = true;
  _stage->OnStageFail();
  // Checked fatally because Deliver needs a stored callback.
  ASSERT_TRUE(_ads.pending);
  const float clock = Stage::time();
  Frames(10);
  EXPECT_EQ(Stage::time(), clock);
  EXPECT_EQ(Hero()->position(), glm::vec3(8, -6, 0));
  _ads.Deliver(AdRet::showed);
  EXPECT_EQ(Stage::time(), 0.0f);
  EXPECT_EQ(Hero()->position(), glm::vec3(1, 2, 0));
  Frames(1);
  EXPECT_GT(Stage::time(), 0.0f);
}

TEST_F(StageTest, InterstitialPacingAtStageStarts) {
  // Starts count while the highest stage reached is 10 or less, without an ad.
  StartStage();
  StartStage();
  EXPECT_TRUE(_ads.asked.empty());
  EXPECT_EQ(StageTestAccess::stageCnt(*_stage), 2u);
  // 11 is just over the limit of 10. The two starts already counted make the next one the third,
  // so it asks straight away.
  Game::maxStage(11);
  // One start in three asks. Unlike after failures, an ad that is not ready still uses up the
  // turn: start 4 gets notready, and starts 5 and 6 do not ask.
  const bool asked[] = {true, false, false, true, false, false, true};
  int i = 0;
  for (bool ask : asked) {
    SCOPED_TRACE(testing::Message() << "start " << ++i);
    _ads.asked.clear();
    engine::Trace::StartRecording();
    _ads.outcomes = {i == 1 ? AdRet::showed : AdRet::notready};
    StartStage();
    EXPECT_EQ(_ads.asked.size(), ask ? 1u : 0u);
    EXPECT_EQ(Count(TraceLines("stage"), "stage load 1"), 1u)
        << "the stage begins whatever the outcome";
    EXPECT_EQ(Count(TraceLines("analytics"), "analytics 2011"), i == 1 ? 1u : 0u);
  }
}

TEST_F(StageTest, LeavingHidesThePlayFieldAndKeepsTheStage) {
  // A bare in-stage panel, so that its closing shows.
  _assets.Write(
      "prefab/stagePanel.json",
      R"({"name":"stagePanel","components":[{"type":"RectTransform"},{"type":"StagePanel"}]})");
  StartStage();
  Stage::LeaveStage();
  EXPECT_EQ(engine::Scene::Current().FindActive("content"), nullptr);
  EXPECT_EQ(Count(TraceLines("panel"), "panel close stagePanel"), 1u);
  // The play field is inactive by now, so the search has to include inactive nodes to find the
  // kept stage.
  std::vector<StageStub*> stubs;
  engine::Scene::Current().roots()[0]->GetComponentsInChildren<StageStub>(stubs, true);
  EXPECT_EQ(stubs.size(), 1u);
}

// The result is opened with the stars the stage stored, so panel and store agree: a time of
// 20.55 s is 20 whole seconds, within a star time of 20.
TEST_F(StageTest, TheResultGetsTheStarsStored) {
  // The rescue star needs all four buddies and the time star at most 20 whole seconds; passing
  // itself gives the third. So 3 rescued in 20.55 s stores 2 stars with only the time flag set.
  const struct {
    float time;
    uint32_t rescued;
    uint32_t stored;
    bool rescueStar, timeStar;
  } cases[] = {{20.55f, 4, 3, true, true}, {20.55f, 3, 2, false, true}, {21.0f, 4, 2, true, false}};
  uint32_t stage = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} s, {} rescued", c.time, c.rescued));
    _panels.clear();
    Game::stage(stage);
    // Read before the pass, because the panel is given the total without the stars just won.
    const uint32_t before = Game::totalStar();
    StartStage();
    Stage::buddyRescueNum(c.rescued);
    Stage::time(c.time);
    PassAndCelebrate();
    EXPECT_EQ(Game::GetStageStar(stage), c.stored);
    ASSERT_EQ(Opened(PanelName::balancePanel).size(), 1u);
    EXPECT_EQ(Opened(PanelName::balancePanel)[0].args,
              (EvtArgs{stage, before, c.rescueStar, c.timeStar}));
    ++stage;
  }
}

// A stage that cannot be played never starts, so it can never count as passed: one log line
// names the file and the place in it, nothing is stored, and the player is back home with a
// tip. A good stage loads as before afterwards.
TEST_F(StageTest, AStageThatCannotBeLoadedIsNeverStarted) {
  StartStage();  // stage 1 in play: the field is shown
  ASSERT_TRUE(engine::Scene::Current().FindActive("content"));
  auto without = [](const std::string& field) {
    std::string json = kStageTemplate;
    return json.replace(json.find(field), field.size(), "");
  };
  const struct {
    uint32_t stage;
    std::string json;  // empty: no file
    std::string where;
  } cases[] = {
      {2, "", "stages/stage2.json: /: "},
      {3, R"({"name":"stage","children":[)", "stages/stage3.json:1: "},
      {4, R"({"name":"stage","components":[]})", "stages/stage4.json: /components: "},
      {5, without(R"("_succLine":"succ",)"),
       "stages/stage5.json: /components/0/_succLine: not set"},
      {6, R"({"name":"stage","colour":1})", "stages/stage6.json: /colour: "},
      // Without its buddy root no rescue would count and the rescue star would be free.
      {7, without(R"("_buddyRoot":"buddies",)"),
       "stages/stage7.json: /components/0/_buddyRoot: not set"},
      {8, without(R"("_startPos":"start",)"),
       "stages/stage8.json: /components/0/_startPos: not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    if (c.json.empty()) {
      std::filesystem::remove(_assets.root() / fmt::format("stages/stage{}.json", c.stage));
    } else {
      _assets.Write(fmt::format("stages/stage{}.json", c.stage), c.json);
    }
    engine::Resources::ClearCache();
    _panels.clear();
    Game::stage(c.stage);
    const uint32_t reached = Game::maxStage(), total = Game::totalStar();
    testsupport::LogLines log;
    engine::Trace::StartRecording();
    StartStage();
    Frames(120);
    EXPECT_EQ(TraceLines("stage"),
              std::vector<std::string>{fmt::format("stage error {}", c.stage)});
    EXPECT_EQ(Count(TraceLines("evt"), "evt stageBegin"), 0u) << "the attempt never began";
    EXPECT_EQ(log.Count(fmt::format("stage{}.json", c.stage)), 1u);
    EXPECT_EQ(log.Count(c.where), 1u);
    EXPECT_EQ(Game::maxStage(), reached);
    EXPECT_EQ(Game::totalStar(), total);
    EXPECT_EQ(Game::GetStageStar(c.stage), 0u);
    EXPECT_EQ(Game::stage(), c.stage);
    EXPECT_FALSE(StageTestAccess::timing(*_stage));
    EXPECT_EQ(engine::Scene::Current().FindActive("content"), nullptr);
    EXPECT_EQ(Opened(PanelName::mainPanel).size(), 1u);
    std::vector<engine::Text*> texts;
    for (auto& root : engine::Scene::Current().roots())
      root->GetComponentsInChildren<engine::Text>(texts, false);
    const std::string tip = fmt::format("Stage {} could not be loaded", c.stage);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](engine::Text* t) {
      return t->text() == tip;
    })) << tip;
  }
  engine::Trace::StartRecording();
  Game::stage(1);
  StartStage();
  EXPECT_EQ(TraceLines("stage"), std::vector<std::string>{"stage load 1"});
}
