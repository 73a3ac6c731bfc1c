/*
 * Drives the star panel through its node tree: the fixture boots the game, sets stage records,
 * opens the panel and taps rows or buttons by path, then reads back sprites, texts, trace lines,
 * analytics ids and the game's state. What a tap does depends on whether the stage has been
 * reached and how many stars it holds. Records are put in place before the panel opens, and the
 * trace is cleared at opening, so the expectations cover what the taps caused. Tests that loop
 * over cases restart the game for each one, because progress would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ScrollList.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/ui/StarItem.h"
#include "game/ui/StarPanel.h"
#include "tests/game/ui/SelectPanelTestSupport.h"

using namespace game;
using paneltest::PanelFixture;
using Lines = std::vector<std::string>;

namespace {

class StarPanelTest : public PanelFixture {
 protected:
  // The furthest stage reached is 4; stage 1 holds 3 stars, stage 2 two, stage 3 one (its
  // record is missing: below the furthest reached it counts 1), stage 4 none.
  void Played(const std::string& skins = paneltest::kSkins) {
    Boot(skins);
    // Selecting stage 4 raises the furthest stage reached, and going back to 1 below does not
    // lower it. The total is therefore 3 + 2 + 1 + 0 = 6 stars.
    Game::stage(4);
    Game::SetStageStar(1, 3);
    Game::SetStageStar(2, 2);
    Game::stage(1);
  }
  StarPanel* OpenPanel() {
    StarPanel* panel = Open<StarPanel>(PanelName::starPanel);
    // Drops the lines written by booting and opening, so that tests can compare the whole trace
    // with what a tap produced.
    ClearTrace();
    return panel;
  }
  // Stages count from 1 and list rows from 0, so stage 11 is row 10. The result is null for a row
  // scrolled out of the list, so scroll to a stage before tapping or reading it.
  engine::Node* Row(StarPanel* panel, uint32_t stage) const {
    auto* list = panel->node()->Find("scroll")->GetComponent<engine::ScrollList>();
    return list->RowNode(static_cast<int>(stage) - 1);
  }
  void Choose(StarPanel* panel, uint32_t stage) { Click(Row(panel, stage), "bg"); }
  std::vector<std::shared_ptr<const engine::Sprite>> ChooserStars(StarPanel* panel) const {
    return {SpriteAt(panel->node(), "choose/panel/s0"), SpriteAt(panel->node(), "choose/panel/s1"),
            SpriteAt(panel->node(), "choose/panel/s2")};
  }
  // Sprites are compared as shared pointers, so a match means the very same sprite object, not
  // merely an equal picture.
  std::vector<std::shared_ptr<const engine::Sprite>> Stars(const std::string& a,
                                                           const std::string& b,
                                                           const std::string& c) const {
    return {Sprite(a), Sprite(b), Sprite(c)};
  }
};

}  // namespace

TEST_F(StarPanelTest, EveryStageIsListedAndOnlyThoseReachedAreOpen) {
  struct Case {
    uint32_t furthest;  // Game::maxStage
    uint32_t lastOpen;
  };
  // With nothing played, stage 1 is still open, which gives the same rows as having reached stage
  // 1.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{4, 4}}) {
    SCOPED_TRACE(c.furthest);
    Restart();
    Boot();
    // The zero case leaves the progress untouched instead of selecting a stage 0.
    if (c.furthest > 0) Game::stage(c.furthest);
    StarPanel* panel = OpenPanel();
    ASSERT_TRUE(panel);
    auto* list = panel->node()->Find("scroll")->GetComponent<engine::ScrollList>();
    EXPECT_EQ(list->totalCount(), 10);
    EXPECT_EQ(Music(), "ui");
    // Five rows are enough to see both kinds in each case: even with stage 4 reached, row 5 is
    // locked.
    for (uint32_t stage = 1; stage <= 5; ++stage) {
      SCOPED_TRACE(stage);
      engine::Node* row = Row(panel, stage);
      ASSERT_TRUE(row);
      const bool open = stage <= c.lastOpen;
      EXPECT_EQ(row->GetComponent<StarItem>()->stage(), stage);
      EXPECT_EQ(TextAt(row, "bg/text"), std::to_string(stage));
      EXPECT_EQ(SpriteAt(row, "bg"),
                Sprite(open ? "ui/starPanel/item-normal" : "ui/starPanel/item-lock"));
      EXPECT_EQ(ActiveAt(row, "bg/stars"), open);
      EXPECT_EQ(row->Find("bg/text")->GetComponent<engine::Text>()->color(),
                Hex(open ? "#1f2340" : "#8a90a6"));
    }
  }
}

TEST_F(StarPanelTest, OpenRowsShowTheirStarsAndTheTotal) {
  Played();
  StarPanel* panel = OpenPanel();
  // The second number is the most that can be earned: 10 stages of 3 stars each.
  EXPECT_EQ(TextAt(panel->node(), "top/curStar/text"), "6/30");
  const char* gain = "ui/starPanel/gain";
  const char* gray = "ui/starPanel/gray";
  const std::vector<std::vector<std::shared_ptr<const engine::Sprite>>> expected{
      Stars(gain, gain, gain), Stars(gain, gain, gray), Stars(gain, gray, gray),
      Stars(gray, gray, gray)};
  for (uint32_t stage = 1; stage <= 4; ++stage) {
    engine::Node* row = Row(panel, stage);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector{SpriteAt(row, "bg/stars/s0"), SpriteAt(row, "bg/stars/s1"),
                           SpriteAt(row, "bg/stars/s2")}),
              expected[stage - 1])
        << stage;
  }
}

// A tap on a locked row starts nothing and says which pass opens the way on.
TEST_F(StarPanelTest, ALockedRowSaysWhichStageToPass) {
  struct Case {
    uint32_t furthest;  // Game::maxStage; 0: nothing played yet
    uint32_t tapped;
    const char* tip;
  };
  // Each case taps the first locked row, so the stage to pass is the one just below it. With
  // nothing played that is stage 1, although the furthest stage is still 0.
  for (const Case& c : {Case{4, 5, "tip float Stage 5 is locked: pass stage 4 first"},
                        Case{2, 3, "tip float Stage 3 is locked: pass stage 2 first"},
                        Case{0, 2, "tip float Stage 2 is locked: pass stage 1 first"}}) {
    SCOPED_TRACE(c.tip);
    Restart();
    Boot();
    if (c.furthest > 0) Game::stage(c.furthest);
    // Moves the current stage away from the furthest one, so the last check can tell that the tap
    // selected nothing.
    Game::stage(1);
    StarPanel* panel = OpenPanel();
    Choose(panel, c.tapped);
    EXPECT_EQ(Effect(), "anniu");
    EXPECT_FALSE(ActiveAt(panel->node(), "choose"));
    EXPECT_EQ(boottest::TraceLines(), Lines{c.tip}) << "no panel, no stage";
    EXPECT_EQ(Game::stage(), 1u);
  }
}

// No stars yet, or all three: nothing to add, so the stage starts at once.
TEST_F(StarPanelTest, AStageWithNoOrThreeStarsIsReplayedAtOnce) {
  // Stage 4 has no stars and stage 1 has three. Either way the chooser is skipped and the tapped
  // stage becomes the current one.
  for (uint32_t stage : {4u, 1u}) {
    SCOPED_TRACE(stage);
    Restart();
    Played();
    StarPanel* panel = OpenPanel();
    Choose(panel, stage);
    EXPECT_EQ(Effect(), "anniu");
    EXPECT_FALSE(ActiveAt(panel->node(), "choose"));
    EXPECT_EQ(Game::stage(), stage);
    // The order matters here: the panel closes before the event that starts the stage is sent.
    EXPECT_EQ(boottest::TraceLines(), (Lines{"panel close starPanel", "evt nextStage"}));
  }
}

TEST_F(StarPanelTest, OneOrTwoStarsOpenTheChooserAndItsReplayPlaysThatStage) {
  Played();
  // This has to precede the first tap on a row, because the panel samples availability when its
  // chooser first opens.
  VideoAvailable(true);
  StarPanel* panel = OpenPanel();
  Choose(panel, 3);
  EXPECT_TRUE(ActiveAt(panel->node(), "choose"));
  EXPECT_TRUE(ActiveAt(panel->node(), "choose/panel/ad"));
  // Stage 3 has no record of its own, so this one full star comes from the rule that a stage below
  // the furthest counts 1.
  EXPECT_EQ(ChooserStars(panel),
            Stars("ui/common/star-full", "ui/common/star-empty", "ui/common/star-empty"));
  EXPECT_EQ(Analytics(), Lines{"analytics 2021"});

  // The chooser's close button is silent.
  QuietEffect();
  Click(panel->node(), "choose/panel/close");
  EXPECT_FALSE(ActiveAt(panel->node(), "choose"));
  // The effect was reset just before the click, so the row tap's "anniu" cannot be mistaken for a
  // sound of this button.
  EXPECT_EQ(Effect(), "");

  // Availability was sampled at the first chooser of this opening: no second show event.
  Choose(panel, 2);
  EXPECT_EQ(ChooserStars(panel),
            Stars("ui/common/star-full", "ui/common/star-full", "ui/common/star-empty"));
  EXPECT_EQ(Analytics(), Lines{"analytics 2021"});
  EXPECT_EQ(Effect(), "anniu");

  // Clears what both choosers recorded, leaving the replay's own lines to compare.
  ClearTrace();
  Click(panel->node(), "choose/panel/replay");
  EXPECT_EQ(Game::stage(), 2u);
  EXPECT_EQ(boottest::TraceLines(), (Lines{"panel close starPanel", "evt nextStage"}));
}

TEST_F(StarPanelTest, AWatchedVideoAddsAStarAndAnnouncesASkinItMadeUnlockable) {
  // Skin 2 needs 7 stars: the video takes the total from 6 to 7.
  Played(R"([{"id":1},{"id":2,"requireStar":7},{"id":3,"requireStar":9}])");
  VideoAvailable(true);
  StarPanel* panel = OpenPanel();
  Choose(panel, 2);
  Click(panel->node(), "choose/panel/ad");
  EXPECT_EQ(Analytics(), (Lines{"analytics 2021", "analytics 2023"}));
  EXPECT_EQ(Game::GetStageStar(2), 2u);  // nothing before the video has been watched

  ClearTrace();
  // The reward arrives here and not at the click: stage 2 goes from 2 to 3 stars and the total
  // from 6 to 7, which meets skin 2's requirement but not skin 3's 9.
  VideoWatched();
  EXPECT_EQ(Game::GetStageStar(2), 3u);
  EXPECT_EQ(Game::totalStar(), 7u);
  EXPECT_EQ(Analytics(), Lines{"analytics 2024"});
  EXPECT_EQ(PanelTrace(), Lines{"panel open equipPanel"});
  // The row and the total follow; the chooser stays, its video button gone at three stars.
  engine::Node* row = Row(panel, 2);
  EXPECT_EQ(SpriteAt(row, "bg/stars/s2"), Sprite("ui/starPanel/gain"));
  EXPECT_EQ(TextAt(panel->node(), "top/curStar/text"), "7/30");
  EXPECT_TRUE(ActiveAt(panel->node(), "choose"));
  EXPECT_FALSE(ActiveAt(panel->node(), "choose/panel/ad"));
  EXPECT_EQ(ChooserStars(panel),
            Stars("ui/common/star-full", "ui/common/star-full", "ui/common/star-full"));

  // A star that unlocks nothing new announces nothing (the notice marks skin 2 as announced).
  Game::SetSkinNotified(2);
  // Stage 3 goes from 1 to 2 stars and the total to 8. That still meets skin 2's 7 and falls short
  // of skin 3's 9, so the mark is what keeps the panel from announcing again.
  Choose(panel, 3);
  Click(panel->node(), "choose/panel/ad");
  ClearTrace();
  VideoWatched();
  EXPECT_EQ(Game::GetStageStar(3), 2u);
  EXPECT_EQ(Game::totalStar(), 8u);
  EXPECT_TRUE(ActiveAt(panel->node(), "choose/panel/ad"));  // two stars: another video may follow
  EXPECT_EQ(PanelTrace(), Lines{});
}

TEST_F(StarPanelTest, AVideoMissingAtTheFirstChooserIsAnsweredWithATipUntilTheNextOpening) {
  Played();
  StarPanel* panel = OpenPanel();
  Choose(panel, 2);
  // Id 2022 takes the place of 2021 when no video is available as the chooser first opens.
  EXPECT_EQ(Analytics(), Lines{"analytics 2022"});
  VideoAvailable(true);  // too late for this opening
  QuietEffect();
  Click(panel->node(), "choose/panel/ad");
  EXPECT_EQ(Effect(), "anniu");
  EXPECT_EQ(FloatingTip(), Lang::Str(StrName::adNotReady));
  EXPECT_EQ(Analytics(), Lines{"analytics 2022"});
  // The tap is answered from the sampled value, so the SDK is never asked to show a video even
  // though one has become available.
  EXPECT_EQ(std::count(_sdk->calls().begin(), _sdk->calls().end(), "ShowRewardedVideo"), 0);

  // Closing and reopening discards the sample, and the next chooser finds the video.
  Close(panel);
  panel = OpenPanel();
  Choose(panel, 2);
  EXPECT_EQ(Analytics(), Lines{"analytics 2021"});
}

TEST_F(StarPanelTest, AVideoNotWatchedToTheEndChangesNothing) {
  for (bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "no video by the time of the show" : "closed early");
    Restart();
    Played();
    VideoAvailable(true);
    StarPanel* panel = OpenPanel();
    Choose(panel, 2);
    // Availability is withdrawn after the sample was taken, so the panel still tries to show the
    // video and records 2023. The attempt then ends without a reward.
    if (gone) VideoAvailable(false);
    Click(panel->node(), "choose/panel/ad");
    if (!gone) VideoClosedEarly();
    EXPECT_EQ(Game::GetStageStar(2), 2u);
    EXPECT_EQ(TextAt(panel->node(), "top/curStar/text"), "6/30");
    // Id 2024 is absent because it is recorded for a video watched to the end.
    EXPECT_EQ(Analytics(), (Lines{"analytics 2021", "analytics 2023"}));
    EXPECT_TRUE(ActiveAt(panel->node(), "choose/panel/ad"));
    EXPECT_EQ(PanelTrace(), Lines{});
  }
}

TEST_F(StarPanelTest, TheCloseButtonGoesBackHome) {
  Played();
  StarPanel* panel = OpenPanel();
  Click(panel->node(), "top/close");
  EXPECT_EQ(Effect(), "anniu");
  EXPECT_EQ(PanelTrace(), (Lines{"panel close starPanel", "panel open mainPanel"}));
  // Leaving by this button does not change the stage selected before.
  EXPECT_EQ(Game::stage(), 1u);
}

// A chapter's first stage carries the chapter's number and name, in the player's language; the
// panel opens on the heading of the chapter played now.
TEST_F(StarPanelTest, ChaptersAreHeadedAndThePanelOpensOnTheCurrentOne) {
  struct Case {
    LangName lang;
    const char* second[2];  // chapter 2's heading
    const char* first[2];
  };
  for (const Case& c :
       {Case{LangName::eng, {"Chapter 2", "Ups and Downs"}, {"Chapter 1", "First Swings"}},
        Case{LangName::cn, {"第2章", "高低起伏"}, {"第1章", "初次摆荡"}}}) {
    SCOPED_TRACE(engine::EnumName(c.lang));
    Restart();
    // The language must be set before Boot, which settles the one the headings use. The default
    // goes back to English right after it, and the Chinese case still shows Chinese headings.
    Lang::defaultLang(c.lang);
    Boot(paneltest::kSkins, "[]", 30);
    Lang::defaultLang(LangName::eng);
    // Stage 14 belongs to chapter 2, which begins at stage 11, so the list should open at row 11
    // and not at row 14 or the top.
    Game::stage(14);
    StarPanel* panel = OpenPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Row(panel, 1), nullptr) << "scrolled past chapter 1";
    engine::Node* heading = Row(panel, 11);
    ASSERT_TRUE(heading);
    ASSERT_TRUE(ActiveAt(heading, "chapter"));
    EXPECT_EQ(TextAt(heading, "chapter/num"), c.second[0]);
    EXPECT_EQ(TextAt(heading, "chapter/name"), c.second[1]);
    for (uint32_t stage : {12u, 13u, 14u}) EXPECT_FALSE(ActiveAt(Row(panel, stage), "chapter"));

    auto* list = panel->node()->Find("scroll")->GetComponent<engine::ScrollList>();
    // Position 0 is the top of the list. Row 1 had no node until now, so chapter 1's heading can
    // be read only after this scroll.
    list->scrollPosition(0);
    ASSERT_TRUE(Row(panel, 1));
    EXPECT_EQ(TextAt(Row(panel, 1), "chapter/num"), c.first[0]);
    EXPECT_EQ(TextAt(Row(panel, 1), "chapter/name"), c.first[1]);
    EXPECT_FALSE(ActiveAt(Row(panel, 2), "chapter"));
  }
}
