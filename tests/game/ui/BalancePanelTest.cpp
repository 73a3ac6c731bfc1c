// The result panel's timeline: which star falls and lands when, the buddies' faces, the time
// popping in and the star total counting up; and its buttons at any moment of it.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/stage/Stage.h"
#include "game/ui/BalancePanel.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;
using boottest::TraceLines;

namespace {

// Plays the result panel for a made-up stage result and reads its state back at chosen moments.
// Pass stores the result and opens the panel, At runs frames up to a time after that opening, and
// the helpers turn stars, buddies and texts into short strings to compare. The defaults describe a
// perfect run of stage 1: 10 s against a star time of 20 s, and both buddies rescued. Later tests
// change single values, or press a button while the animation is still running.
struct Result {
  uint32_t stage = 1;  // star time 20 s
  float time = 10;
  uint32_t all = 2, rescued = 2;
};

class BalancePanelTest : public paneltest::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Boot();
    PanelMgr::CloseAll();
  }
  // The stage passed as `run` says, its stars counted and stored as the stage does, and the
  // result opened over the in-stage panel with the star total from before.
  BalancePanel* Pass(const Result& run) {
    // The panel's arguments carry neither the time nor the buddy counts, so these have to be in
    // Stage before the opening.
    Stage::time(run.time);
    Stage::allRescueNum(run.all);
    Stage::buddyRescueNum(run.rescued);
    // Read before the new stars are stored, because the panel gets the old total and counts up
    // from it: after a first perfect pass it shows 0/300, then 3/300.
    const uint32_t before = Game::totalStar();
    const StageStars stars = Cfg::CountStars(run.stage, run.time, run.rescued, run.all);
    // The stage reached moves on before the stars are stored; after passing stage 2 it is 3, which
    // the replay test starts from.
    Game::stage(run.stage + 1);
    Game::SetStageStar(run.stage, stars.count());
    PanelMgr::Open(PanelName::stagePanel);
    PanelMgr::Open(PanelName::balancePanel, {run.stage, before, stars.rescue, stars.time});
    _t0 = engine::Time::time();
    return _panel = Panel<BalancePanel>();
  }
  // Runs frames until `t` seconds after the opening.
  void At(double t) {
    while (engine::Time::time() - _t0 < t) Frames(1);
  }
  // "falling", "landed" or "-" for star slot i.
  std::string Star(int i) {
    engine::Node* star = Part(_panel, fmt::format("box/star{}", i));
    const bool falling = star->Find("fallAni")->activeSelf();
    const bool landed = star->Find("pic")->activeSelf();
    // A slot with both parts active reads "both", which no test expects, so falling and landed art
    // shown together fails instead of passing as one of them.
    return falling && !landed ? "falling" : landed && !falling ? "landed" : !falling ? "-" : "both";
  }
  std::string Stars() { return Star(0) + " " + Star(1) + " " + Star(2); }
  engine::Image* Buddy(int i) {
    return Part(_panel, fmt::format("box/buddy{}", i))->GetComponent<engine::Image>();
  }
  // Per buddy icon: "-" hidden, "face1"/"face2" its face animation, "laugh"/"cry" its picture.
  std::string Buddies() {
    std::string out;
    for (int i = 0; i < 3; ++i) {
      engine::Image* icon = Buddy(i);
      std::string one = "-";
      if (icon->node()->activeSelf()) {
        // A child is the running face animation and gives its name. Without one the icon's own
        // picture decides, and an icon that is active with its image disabled reads "blank".
        if (icon->node()->childCount() > 0)
          one = icon->node()->GetChild(0)->name();
        else if (icon->enabled())
          one = icon->sprite() == Sprite("laugh") ? "laugh"
                : icon->sprite() == Sprite("cry") ? "cry"
                                                  : "?";
        else
          one = "blank";
      }
      out += (i ? " " : "") + one;
    }
    return out;
  }
  // Buddies compares the result by pointer, so it relies on Resources handing out the same sprite
  // object that the panel's icon holds.
  static std::shared_ptr<engine::Sprite> Sprite(const char* name) {
    return engine::Resources::Load<engine::Sprite>(std::string("ui/balance/") + name);
  }
  float TimeScale() { return Part(_panel, "box/time")->localScale().x; }
  std::string Total() { return TextOf(_panel, "box/total/text"); }

  BalancePanel* _panel = nullptr;
  // The moment of the last opening, which At measures from. At can only run forward, so the times
  // within a test have to rise.
  double _t0 = 0;
};

}  // namespace

TEST_F(BalancePanelTest, TimelineWithEveryStarEarned) {
  Pass({});
  EXPECT_EQ(Music(), "pass");
  EXPECT_EQ(TextOf(_panel, "box/time"), "Time 10s / 20s");
  EXPECT_EQ(Stars(), "falling - -");
  EXPECT_EQ(LastEffect(), "star1");
  EXPECT_EQ(Buddies(), "- - -");
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Total(), "0/300");

  // Steps are checked in pairs just before and just after they are due: star 0 still falls at 1.64
  // s and has landed by 1.70 s, so a small shift of the timeline already fails.
  At(1.64);
  EXPECT_EQ(Stars(), "falling - -");
  At(1.70);
  EXPECT_EQ(Stars(), "landed - -");
  EXPECT_EQ(Buddies(), "face1 face1 -");
  At(2.64);
  EXPECT_EQ(Buddies(), "face1 face1 -");
  // The faces last about one second, from before 1.70 s to before 2.70 s. The rescue star waits
  // for them and starts as they turn into pictures.
  At(2.70);
  EXPECT_EQ(Buddies(), "laugh laugh -");
  EXPECT_EQ(Stars(), "landed falling -");
  EXPECT_EQ(LastEffect(), "star2");
  At(4.09);
  EXPECT_EQ(Stars(), "landed falling -");
  EXPECT_EQ(TimeScale(), 0.0f);
  At(4.15);
  EXPECT_EQ(Stars(), "landed landed -");
  // The time starts to grow once the rescue star has landed, and reaches full size by 4.45 s, when
  // the third star is falling.
  EXPECT_LT(TimeScale(), 1.0f);
  At(4.45);
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(Stars(), "landed landed falling");
  EXPECT_EQ(LastEffect(), "star3");
  At(5.84);
  EXPECT_EQ(Stars(), "landed landed falling");
  At(5.90);
  EXPECT_EQ(Stars(), "landed landed landed");
  EXPECT_EQ(LastEffect(), "starUp");
  At(6.24);
  EXPECT_EQ(Total(), "0/300");
  At(6.30);
  EXPECT_EQ(Total(), "3/300");
  At(7);
  EXPECT_FLOAT_EQ(Part(_panel, "box/total")->localScale().x, 1.0f) << "the pulse is over";
}

// None rescued out of none counts as a full rescue, so all three stars are earned. With no faces
// to wait for, the rest runs one second earlier: star 1 has landed by 3.15 s instead of 4.15 s,
// and the time is full at 3.45 s instead of 4.45 s.
TEST_F(BalancePanelTest, WithoutBuddiesNoFacesAndTheRescueStarTheStageCounted) {
  Pass({.all = 0, .rescued = 0});
  At(1.70);
  EXPECT_EQ(Stars(), "landed falling -") << "no faces: the rescue star falls at once";
  EXPECT_EQ(Buddies(), "- - -");
  At(3.15);
  EXPECT_EQ(Stars(), "landed landed -");
  At(3.45);
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(Stars(), "landed landed falling");
  At(8);
  EXPECT_EQ(Stars(), "landed landed landed") << "as many as stored";
  EXPECT_EQ(Total(), "3/300");
}

TEST_F(BalancePanelTest, SomeBuddiesMissedCryAndTheRescueStarStaysAway) {
  Pass({.time = 30, .all = 3, .rescued = 1});
  At(1.70);
  // Rescued buddies take the first icons: with 1 of 3, icon 0 gets face1 and later laughs, while
  // icons 1 and 2 get face2 and cry.
  EXPECT_EQ(Buddies(), "face1 face2 face2");
  At(2.70);
  EXPECT_EQ(Buddies(), "laugh cry cry");
  EXPECT_EQ(Stars(), "landed - -");
  At(8);
  EXPECT_EQ(Stars(), "landed - -") << "30 s is over the star time";
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(BalancePanelTest, TheTimeStarIsTheOneTheStageStored) {
  const struct {
    uint32_t stage;
    float time;
    const char* text;
    bool timeStar;
  } cases[] = {
      {1, 20.0f, "Time 20s / 20s", true},
      {1, 20.4f, "Time 20s / 20s", true},  // whole seconds, as the stored count takes them
      {1, 21.0f, "Time 21s / 20s", false},
      {9, 12.0f, "Time 12s / 0s", false},  // not in the configuration
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Opening a panel that is already open ignores the new arguments, so the one from the previous
    // case must go first.
    PanelMgr::CloseAll();
    Pass({.stage = c.stage, .time = c.time, .all = 1, .rescued = 0});
    EXPECT_EQ(TextOf(_panel, "box/time"), c.text);
    // In the full timeline the third star has landed by 5.90 s, so at 6 s an empty slot means that
    // it was not earned.
    At(6);
    EXPECT_EQ(Star(2), c.timeStar ? "landed" : "-");
  }
}

TEST_F(BalancePanelTest, AReplayThatImprovesNothingKeepsTheTotalWithoutAPulse) {
  Game::stage(2);
  // The same three stars are stored beforehand, so Pass reads an old total of 3 and its own
  // storing adds nothing to count up.
  Game::SetStageStar(1, 3);
  ASSERT_EQ(Game::totalStar(), 3u);
  const std::string total = "3/300";
  Pass({});
  At(8);
  EXPECT_EQ(Total(), total);
  EXPECT_EQ(LastEffect(), "star3") << "no starUp";
  EXPECT_FLOAT_EQ(Part(_panel, "box/total")->localScale().x, 1.0f);
}

TEST_F(BalancePanelTest, NextDuringTheAnimationLeavesForThePassViewAndStopsIt) {
  Pass({});
  At(1.0);
  engine::Trace::StartRecording();
  Click(_panel, "box/next");
  EXPECT_EQ(LastEffect(), "anniu");
  EXPECT_EQ(TraceLines("panel"),
            (std::vector<std::string>{"panel close stagePanel", "panel close balancePanel",
                                      "panel open mainPanel"}));
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
  EXPECT_TRUE(Part(Panel<PanelBase>(), "pass")->activeSelf());
  // The last step of the full timeline comes by 6.30 s. If the animation had outlived the panel, a
  // star or total sound would have replaced the click by now.
  At(8);
  EXPECT_EQ(LastEffect(), "anniu") << "no later star or total sound";
}

TEST_F(BalancePanelTest, ReplayDuringTheAnimationStartsThePassedStageAgain) {
  Pass({.stage = 2});
  ASSERT_EQ(Game::stage(), 3u);
  // The reference turns null when the panel is destroyed, which the plain pointer in _panel cannot
  // show.
  engine::Ref<BalancePanel> panel(_panel);
  At(3.0);
  engine::Trace::StartRecording();
  Click(_panel, "box/replay");
  EXPECT_EQ(LastEffect(), "anniu");
  EXPECT_FALSE(panel) << "closed and destroyed, its animation with it";
  EXPECT_EQ(Game::stage(), 2u);
  const std::vector<std::string> lines = TraceLines();
  ASSERT_GE(lines.size(), 2u);
  // The panel is closed before the event goes out, and the stage has gone back from 3 to 2 by the
  // end of the click.
  EXPECT_EQ(lines[0], "panel close balancePanel");
  EXPECT_EQ(lines[1], "evt nextStage");
  EXPECT_EQ(Shown(), std::vector<std::string>{"stagePanel"}) << "the in-stage panel stays";
}
