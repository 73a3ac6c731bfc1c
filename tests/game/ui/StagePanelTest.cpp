// The in-stage overlay driven by the stage's events: clock, buddies, banner, progress and the
// skip button with its analytics.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/stage/Stage.h"
#include "game/ui/StagePanel.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;
using boottest::TraceLines;

namespace {

class StagePanelTest : public paneltest::PanelTest {
 protected:
  // Closes whatever panels the boot left open, so each test starts with none and opens the stage
  // panel itself.
  void SetUp() override {
    PanelTest::SetUp();
    Boot();
    PanelMgr::CloseAll();
  }
  // Recording starts only after the panel is open, so later trace checks see what the test causes
  // and not what the opening wrote. `_panel` is looked up anew on each call because a closed
  // instance is freed a frame later and the old pointer then dangles.
  StagePanel* Open() {
    PanelMgr::Open(PanelName::stagePanel);
    engine::Trace::StartRecording();
    return _panel = Panel<StagePanel>();
  }
  bool Shows(const char* path) { return Part(_panel, path)->activeSelf(); }
  // Whether icon `i` shows the picture "ui/stagePanel/NAME".
  bool IconIs(int i, const char* name) {
    auto* image = Part(_panel, fmt::format("top/buddy{}", i))->GetComponent<engine::Image>();
    auto sprite = engine::Resources::Load<engine::Sprite>(std::string("ui/stagePanel/") + name);
    // The null check makes a picture that fails to load count as a mismatch; otherwise it would
    // equal an image that has no sprite at all.
    return sprite && image->sprite() == sprite;
  }
  // Keeps only the two lines that tell how the skip decision fell, in trace order. The click's own
  // line, 3004, is left out, so the click test reads the trace directly.
  static std::vector<std::string> SkipAnalytics() {
    std::vector<std::string> out;
    for (const std::string& line : TraceLines("analytics"))
      if (line == "analytics 3002" || line == "analytics 3003") out.push_back(line);
    return out;
  }

  StagePanel* _panel = nullptr;
};

}  // namespace

TEST_F(StagePanelTest, TheClockShowsWholeSecondsCutDown) {
  Stage::time(7.5f);
  Open();
  EXPECT_EQ(TextOf(_panel, "top/time/text"), "7s") << "drawn at the opening";
  for (auto [time, shown] :
       {std::pair{0.0f, "0s"}, {10.9f, "10s"}, {12.7f, "12s"}, {59.99f, "59s"}}) {
    // No event is emitted by hand here: setting the time must be enough to redraw the text. 59.99
    // has to give "59s", which rounding would turn into "60s".
    Stage::time(time);
    EXPECT_EQ(TextOf(_panel, "top/time/text"), shown) << time;
  }
}

TEST_F(StagePanelTest, BuddyIconsFollowTheStagesCountsAndThereAreThreeOfThem) {
  const struct {
    uint32_t all, rescued;
    const char* icons[3];  // "" for a hidden icon
  } cases[] = {
      {0, 0, {"", "", ""}},
      {2, 0, {"buddy-unrescue", "buddy-unrescue", ""}},
      {3, 2, {"buddy-rescued", "buddy-rescued", "buddy-unrescue"}},
      {5, 4, {"buddy-rescued", "buddy-rescued", "buddy-rescued"}},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.all << " " << c.rescued);
    // The total goes first, because the next call emits the event the panel redraws on and both
    // counts must be in place by then. With 3 and 2, icons 0 and 1 are rescued and icon 2 is not;
    // with 5 and 4, the three icons are all used up by rescued buddies.
    Stage::allRescueNum(c.all);
    Stage::buddyRescueNum(c.rescued);  // emits buddyRescue
    for (int i = 0; i < 3; ++i) {
      const bool shown = *c.icons[i] != '\0';
      EXPECT_EQ(Shows(fmt::format("top/buddy{}", i).c_str()), shown) << i;
      if (shown) {
        EXPECT_TRUE(IconIs(i, c.icons[i])) << i;
      }
    }
  }
}

TEST_F(StagePanelTest, BannerShowsFromThePassUntilTheNextBeginAndProgressFollowsItsEvent) {
  // Set to something other than the template's value before the opening, so the test can tell that
  // opening does not read the stage's progress.
  Stage::progress(0.7f);
  Open();
  EXPECT_FALSE(Shows("levelClear"));
  auto* slider = Part(_panel, "top/progress")->GetComponent<engine::Slider>();
  EXPECT_EQ(slider->value(), 0.0f) << "the opening leaves the template's value";
  EvtCenter::Emit(Evt::stagePass);
  EXPECT_TRUE(Shows("levelClear"));
  EvtCenter::Emit(Evt::stageBegin);
  EXPECT_FALSE(Shows("levelClear"));
  Stage::progress(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(StagePanelTest, EachRestartDecidesOnceBetweenTheSkipButtonAndItsGreyCopy) {
  Open();
  EXPECT_FALSE(Shows("ad"));
  // The steps run on one open panel, so each row depends on the state left by the rows above. A
  // true argument decides only while neither button is shown; a false or absent one hides both and
  // lets the next true decide again. That is why the last row logs 3002 a second time.
  const struct {
    const char* what;
    EvtArgs args;
    bool videoReady;
    bool ad, gray;
    std::vector<std::string> analytics;
  } steps[] = {
      {"stage begins", {false}, true, false, false, {}},
      {"fail, video ready", {true}, true, true, false, {"analytics 3002"}},
      {"again: the decision stands", {true}, false, true, false, {}},
      {"no argument hides", {}, true, false, false, {}},
      {"fail, no video", {true}, false, false, true, {"analytics 3003"}},
      {"again: stands", {true}, true, false, true, {}},
      {"restart hides", {false}, true, false, false, {}},
      {"fail, video ready", {true}, true, true, false, {"analytics 3002"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Availability must be set before the event, since the choice is made while it is handled. In
    // the "stands" rows it is flipped on purpose to show that it is not looked at again.
    _sdk->SetVideoAvailable(s.videoReady);
    engine::Trace::StartRecording();
    EvtCenter::Emit(Evt::showStageAD, s.args);
    EXPECT_EQ(Shows("ad"), s.ad);
    EXPECT_EQ(Shows("adGray"), s.gray);
    EXPECT_EQ(SkipAnalytics(), s.analytics);
  }
}

TEST_F(StagePanelTest, TheSkipButtonSoundsThenAsksTheStageForTheVideo) {
  Open();
  _sdk->SetVideoAvailable(true);
  EvtCenter::Emit(Evt::showStageAD, {true});
  engine::Trace::StartRecording();
  Click(_panel, "ad");
  EXPECT_EQ(LastEffect(), "anniu");
  // Only the first analytics line is compared, so whatever the video request logs after it does
  // not matter.
  EXPECT_EQ(TraceLines("analytics").front(), "analytics 3004");
}

TEST_F(StagePanelTest, AfterClosingNoEventReachesItAndTheNextOpeningListensAfresh) {
  const Evt events[] = {Evt::showStageAD, Evt::stageTimeChg, Evt::stageBegin,
                        Evt::stagePass,   Evt::buddyRescue,  Evt::progressChg};
  std::vector<size_t> before;
  // Other objects may already listen to these events, so the counts are compared with those from
  // before the opening and not with zero.
  for (Evt e : events) before.push_back(EvtCenter::ListenerCount(e));
  Open();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(EvtCenter::ListenerCount(events[i]), before[i] + 1) << i;
  PanelMgr::Close(PanelName::stagePanel);
  // Checked before the next frame frees the instance: closing itself must unsubscribe, or an event
  // in between would still reach the closed panel.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(EvtCenter::ListenerCount(events[i]), before[i]) << i;
  Frames(1);  // the closed instance is freed
  Stage::time(3);
  EvtCenter::Emit(Evt::showStageAD, {true});
  EXPECT_TRUE(SkipAnalytics().empty());

  Open();
  // The time was set while no panel was open, so the new instance must have read it from the stage
  // when it opened.
  EXPECT_EQ(TextOf(_panel, "top/time/text"), "3s");
  _sdk->SetVideoAvailable(false);
  EvtCenter::Emit(Evt::showStageAD, {true});
  EXPECT_EQ(SkipAnalytics(), std::vector<std::string>{"analytics 3003"});
}
