/*
 * Drives the skin panel as a player does, opening it through the panel manager and tapping its
 * nodes, then checks what is drawn, traced and stored. Each test boots a configuration and writes
 * the progress it needs before it opens the panel. The cases lead from the look of the cells, the
 * requirement tip and the preview to the unlocking video and the wearing of a skin on closing. The
 * last ones cover a skin id without a cell, an unreadable stored record and a grid of several
 * pages.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "game/core/DBKey.h"
#include "game/core/DataBase.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinPanel.h"
#include "tests/game/ui/SelectPanelTestSupport.h"
#include "tests/support/LogLines.h"

using namespace game;
using paneltest::PanelFixture;
using Lines = std::vector<std::string>;

namespace {

// Skins (see kSkins): 1 owned; 2 needs stage 3; 3 needs 10 stars; 4 needs 2 play days.
class SkinPanelTest : public PanelFixture {
 protected:
  // Furthest stage 4 (skin 2's requirement met), 7 stars, one play day.
  void Played() {
    // The boot loads the game, so the progress is written after it.
    Boot();
    Game::stage(4);
    Game::SetStageStar(1, 3);
    Game::SetStageStar(2, 3);
    // Only the current stage goes back to 2. The furthest stays 4, which is why the panel can read
    // "Stage 2" while skin 2, needing stage 3, is already offered for a video.
    Game::stage(2);
    DataBase::SetInt(DBKey::loginDay, 1);
  }
  // Clears the trace after opening, so the lines read later come from the test's own taps. A test
  // of what the opening itself sends has to call Open directly.
  SkinPanel* OpenPanel(const EvtArgs& paras = {}) {
    SkinPanel* panel = Open<SkinPanel>(PanelName::skinPanel, paras);
    ClearTrace();
    return panel;
  }
  // Finds a cell by its skin id, not by its place in the grid. Null when the skin has no cell on
  // the page shown, so Select needs a skin whose cell is there.
  static engine::Node* Cell(SkinPanel* panel, uint32_t skin) {
    for (auto& child : panel->node()->Find("body/items")->children())
      if (auto* item = child->GetComponent<SkinItem>(); item && item->skin() == skin)
        return child.get();
    return nullptr;
  }
  static void Select(SkinPanel* panel, uint32_t skin) { Click(Cell(panel, skin), "bg"); }
  static std::string Skin(const std::string& name) { return "ui/skinPanel/" + name; }
};

}  // namespace

TEST_F(SkinPanelTest, EachCellShowsItsSkinAndHowItIsGained) {
  struct Case {
    uint32_t skin;
    const char* bg;
    const char* icon;  // null: no badge
  };
  Played();
  SkinPanel* panel = OpenPanel();
  EXPECT_EQ(Music(), "ui");
  EXPECT_EQ(TextAt(panel->node(), "top/level/text"), "Stage 2");
  ASSERT_EQ(panel->node()->Find("body/items")->childCount(), 4u);
  // With the progress of Played, skin 2 has its requirement met and shows the ad look, while 3 (7
  // of 10 stars) and 4 (1 of 2 days) show what they still need.
  for (const Case& c : {Case{1, "itemBG-normal", nullptr}, Case{2, "itemBG-ad", "item-ad"},
                        Case{3, "itemBG-unlockStar", "item-unlockStar"},
                        Case{4, "itemBG-unlockLoginDay", "item-unlockLoginDay"}}) {
    SCOPED_TRACE(c.skin);
    engine::Node* cell = Cell(panel, c.skin);
    ASSERT_TRUE(cell);
    EXPECT_EQ(SpriteAt(cell, "bg"), Sprite(Skin(c.bg)));
    EXPECT_EQ(SpriteAt(cell, "bg/head"), Sprite(Skin(std::to_string(c.skin) + "-head")));
    EXPECT_EQ(ActiveAt(cell, "bg/icon"), c.icon != nullptr);
    if (c.icon) {
      EXPECT_EQ(SpriteAt(cell, "bg/icon"), Sprite(Skin(c.icon)));
    }
    EXPECT_EQ(ActiveAt(cell, "sel"), c.skin == 1);  // the worn skin is selected
  }
  // A stage requirement not met yet.
  Restart();
  // No progress is written this time, so skin 2 falls back from the ad look to the stage lock.
  Boot();
  panel = OpenPanel();
  EXPECT_EQ(SpriteAt(Cell(panel, 2), "bg"), Sprite(Skin("itemBG-unlock")));
  EXPECT_EQ(SpriteAt(Cell(panel, 2), "bg/icon"), Sprite(Skin("item-unlock")));
}

TEST_F(SkinPanelTest, ASkinNotYetUnlockableShowsItsRequirementAndTheProgressTowardsIt) {
  struct Case {
    uint32_t skin;
    const char* badge;
    const char* progress;
  };
  for (const Case& c : {Case{2, "tip-unlock", "1/3"}, Case{3, "tip-unlockStar", "7/10"},
                        Case{4, "tip-unlockLoginDay", "1/2"}}) {
    SCOPED_TRACE(c.skin);
    // Progress is stored, so each case starts from a fresh install.
    Restart();
    Boot();
    Game::stage(4);  // stars first, while stages 1-3 count
    Game::SetStageStar(1, 3);
    Game::SetStageStar(2, 3);
    DataBase::SetInt(DBKey::loginDay, 1);
    if (c.skin == 2) {  // furthest stage 1 instead: 1/3 towards skin 2
      // Setting a lower stage would not take the furthest one back from 4, so this case needs
      // another fresh install.
      Restart();
      Boot();
      Game::stage(1);
    }
    // The argument is the skin the panel opens on, in place of the worn one.
    SkinPanel* panel = OpenPanel({c.skin});
    EXPECT_TRUE(ActiveAt(Cell(panel, c.skin), "sel"));
    EXPECT_FALSE(ActiveAt(Cell(panel, 1), "sel"));
    // The tip and the video button exclude each other: the tip stands for a requirement still
    // open, the button for one that is met.
    EXPECT_TRUE(ActiveAt(panel->node(), "body/tip"));
    EXPECT_FALSE(ActiveAt(panel->node(), "body/ad"));
    EXPECT_EQ(SpriteAt(panel->node(), "body/tip"), Sprite(Skin(c.badge)));
    EXPECT_EQ(TextAt(panel->node(), "body/tip/txt"), c.progress);
    EXPECT_EQ(Analytics(), Lines{});
  }
}

TEST_F(SkinPanelTest, TheSelectedSkinIsPreviewedInItsHomeAnimation) {
  Played();
  SkinPanel* panel = OpenPanel();
  // Skin 1 is worn and so already selected, which makes the first pass check the preview built at
  // opening. Ending on 2 sets up the repeated tap below.
  for (uint32_t skin : {1u, 3u, 2u}) {
    SCOPED_TRACE(skin);
    Select(panel, skin);
    engine::Node* ani = panel->node()->Find("body/show/ani");
    // One child means the previous preview was taken out when the new one came in.
    ASSERT_EQ(ani->childCount(), 1u);
    engine::Node* preview = ani->GetChild(0);
    auto* renderer = preview->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sprite(), Sprite("ui/role/" + std::to_string(skin) + "-wave1"));
    EXPECT_EQ(renderer->sortingOrder(), 1);
    EXPECT_EQ(preview->layer(), *engine::Layers::IndexOf("UI"));
    EXPECT_EQ(preview->localPosition(), glm::vec3(0.0f));
  }
  // The effect plays for each tap on another cell; the selected cell again changes nothing.
  QuietEffect();
  engine::Node* before = panel->node()->Find("body/show/ani")->GetChild(0);
  Select(panel, 2);
  // The tap on the selected cell still sounds. It is the selection and the preview that stay as
  // they are.
  EXPECT_EQ(Effect(), "anniu");
  // The same node, not just an equal one: the preview was not rebuilt.
  EXPECT_EQ(panel->node()->Find("body/show/ani")->GetChild(0), before);
  EXPECT_EQ(panel->curItem()->skin(), 2u);
}

TEST_F(SkinPanelTest, TheVideoButtonsShowEventIsSentOncePerOpeningForAnUnlockableSkin) {
  struct Case {
    bool ready;
    const char* event;
  };
  for (const Case& c : {Case{true, "analytics 2014"}, Case{false, "analytics 2015"}}) {
    SCOPED_TRACE(c.event);
    Restart();
    Played();
    // Set before the opening, because the panel samples availability then: 2014 is expected with a
    // video ready, 2015 without.
    VideoAvailable(c.ready);
    SkinPanel* panel = OpenPanel();
    Select(panel, 3);  // not unlockable yet: nothing
    EXPECT_EQ(Analytics(), Lines{});
    Select(panel, 2);
    EXPECT_TRUE(ActiveAt(panel->node(), "body/ad"));
    EXPECT_FALSE(ActiveAt(panel->node(), "body/tip"));
    Select(panel, 1);
    Select(panel, 2);
    Select(panel, 2);
    // Skin 2 was tapped three times, once after going away to skin 1, yet one event is recorded.
    EXPECT_EQ(Analytics(), Lines{c.event});

    // A new opening: sent again, here at once for the announced skin.
    Close(panel);
    // Cleared before the opening and not after it, since the event is sent while the panel opens.
    // OpenPanel would wipe it.
    ClearTrace();
    panel = Open<SkinPanel>(PanelName::skinPanel, {2u});
    EXPECT_EQ(Analytics(), Lines{c.event});
  }
}

TEST_F(SkinPanelTest, AWatchedVideoUnlocksTheSkinAndClosingThePanelWearsIt) {
  Played();
  VideoAvailable(true);
  SkinPanel* panel = OpenPanel({2u});
  Click(panel->node(), "body/ad");
  // The show event of the opening was cleared by OpenPanel, so the tap's own 2016 stands alone.
  EXPECT_EQ(Analytics(), (Lines{"analytics 2016"}));
  // The tap only starts the video; ownership waits for the reward.
  EXPECT_FALSE(Game::IsOwnSkin(2));
  engine::Node* previewBefore = panel->node()->Find("body/show/ani")->GetChild(0);

  // Fires the reward and then the close, the order of a video watched to its end.
  VideoWatched();
  EXPECT_EQ(Analytics(), (Lines{"analytics 2016", "analytics 2017"}));
  EXPECT_TRUE(Game::IsOwnSkin(2));
  engine::Node* cell = Cell(panel, 2);
  EXPECT_EQ(SpriteAt(cell, "bg"), Sprite(Skin("itemBG-normal")));
  EXPECT_FALSE(ActiveAt(cell, "bg/icon"));
  EXPECT_FALSE(ActiveAt(panel->node(), "body/ad"));
  EXPECT_FALSE(ActiveAt(panel->node(), "body/tip"));
  engine::Node* ani = panel->node()->Find("body/show/ani");
  ASSERT_EQ(ani->childCount(), 1u);
  EXPECT_NE(ani->GetChild(0), previewBefore);  // rebuilt
  EXPECT_EQ(Game::curSkin(), 1u);              // owned, not worn yet

  ClearTrace();
  Click(panel->node(), "top/close");
  EXPECT_EQ(Effect(), "anniu");
  // The whole list is compared, so the order counts: the skin panel closes before the main panel
  // opens.
  EXPECT_EQ(PanelTrace(), (Lines{"panel close skinPanel", "panel open mainPanel"}));
  EXPECT_EQ(Game::curSkin(), 2u);
  const Lines events = boottest::TraceLines("evt ");
  // Counted instead of comparing the whole list, so other events may stand beside this one.
  EXPECT_EQ(std::count(events.begin(), events.end(), "evt skinChg"), 1);
}

TEST_F(SkinPanelTest, ClosingWithASkinNotOwnedKeepsTheWornSkin) {
  Played();
  SkinPanel* panel = OpenPanel();
  Select(panel, 3);
  Close(panel);
  EXPECT_EQ(Game::curSkin(), 1u);
  // Skin 3 was selected but is not owned, so no change of skin is announced either.
  EXPECT_EQ(boottest::TraceLines("evt "), Lines{});
}

TEST_F(SkinPanelTest, AVideoMissingAtOpeningIsAnsweredWithATip) {
  Played();
  ClearTrace();
  // Opened directly to keep the opening's trace. No video has been made available yet, hence 2015.
  SkinPanel* panel = Open<SkinPanel>(PanelName::skinPanel, {2u});
  EXPECT_EQ(Analytics(), Lines{"analytics 2015"});
  VideoAvailable(true);  // too late: sampled when the panel opened
  QuietEffect();
  Click(panel->node(), "body/ad");
  EXPECT_EQ(Effect(), "anniu");
  EXPECT_EQ(FloatingTip(), Lang::Str(StrName::adNotReady));
  EXPECT_EQ(Analytics(), Lines{"analytics 2015"});
  // The boot clears the SDK's calls after starting the service, so the count covers only what the
  // panel asked for.
  EXPECT_EQ(std::count(_sdk->calls().begin(), _sdk->calls().end(), "ShowRewardedVideo"), 0);
  EXPECT_FALSE(Game::IsOwnSkin(2));
}

TEST_F(SkinPanelTest, AVideoNotWatchedToTheEndUnlocksNothing) {
  // Two ways to miss the reward: the video is shown and closed early, or it is gone between the
  // opening and the tap.
  for (bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "no video by the time of the show" : "closed early");
    Restart();
    Played();
    VideoAvailable(true);
    SkinPanel* panel = OpenPanel({2u});
    // Withdrawn after the opening, so the panel still takes the video for ready and the tap gets
    // as far as 2016.
    if (gone) VideoAvailable(false);
    Click(panel->node(), "body/ad");
    if (!gone) VideoClosedEarly();
    EXPECT_EQ(Analytics(), Lines{"analytics 2016"});
    EXPECT_FALSE(Game::IsOwnSkin(2));
    // The button stays, so the player can try again.
    EXPECT_TRUE(ActiveAt(panel->node(), "body/ad"));
    EXPECT_EQ(SpriteAt(Cell(panel, 2), "bg"), Sprite(Skin("itemBG-ad")));
  }
}

// Not a case the game makes, but a stored skin id the configuration lost must not leave the
// panel without a selection.
TEST_F(SkinPanelTest, ASkinIdOutsideTheGridSelectsTheFirstCell) {
  Played();
  // The configuration has skins 1 to 4, so 99 matches no cell.
  SkinPanel* panel = OpenPanel({99u});
  ASSERT_TRUE(panel->curItem());
  EXPECT_EQ(panel->curItem()->skin(), 1u);
  EXPECT_TRUE(ActiveAt(Cell(panel, 1), "sel"));
  EXPECT_EQ(panel->node()->Find("body/show/ani")->childCount(), 1u);
}

// A stored owned-skin record that cannot be read is reported once, however often the panel
// asks, and the next skin gained writes a sound record in its place.
TEST_F(SkinPanelTest, UnreadableOwnedSkinsAreReportedOnceAndRewrittenByTheNextGain) {
  Played();
  // Written straight to the store after the boot. The first entry is a sound id, the second is not
  // a number.
  engine::PrefStore::Main().SetString("ownSkins", R"({"skins":[1,"x"]})");
  testsupport::LogLines log;
  OpenPanel();
  OpenPanel();
  EXPECT_EQ(log.Count("unreadable stored ownSkins"), 1u);
  // The readable entry still counts although its neighbour is broken.
  EXPECT_TRUE(Game::IsOwnSkin(1));
  Game::AddOwnSkin(2);
  // The bad entry is dropped, 1 is kept and 2 is added, so [1,"x"] becomes [1,2].
  EXPECT_EQ(engine::PrefStore::Main().GetString("ownSkins", ""), R"({"skins":[1,2]})");
  EXPECT_EQ(log.Count("unreadable stored ownSkins"), 1u);
}

// Twenty-six skins fill three pages of twelve cells: the panel opens on the page of the skin
// it selects, the page buttons go back and forth without moving the selection, and closing
// wears the selected skin though its page is no longer shown.
TEST_F(SkinPanelTest, ManySkinsArePagedAndTheSelectionOutlivesItsPage) {
  std::string skins = R"([{"id":1})";
  for (int id = 2; id <= 26; ++id) skins += fmt::format(R"(,{{"id":{},"requireLv":2}})", id);
  Boot(skins + "]");
  // Closing wears only an owned skin, so both skins this test wears are made owned first.
  for (uint32_t skin : {14u, 25u}) Game::AddOwnSkin(skin);
  Game::curSkin(14);
  SkinPanel* panel = OpenPanel();
  // The ids in child order, so the comparison checks the order of the cells as well and fails if
  // any of the former page are left.
  auto cells = [&] {
    std::vector<uint32_t> ids;
    for (auto& child : panel->node()->Find("body/items")->children())
      if (auto* item = child->GetComponent<SkinItem>()) ids.push_back(item->skin());
    return ids;
  };
  auto range = [](uint32_t from, uint32_t to) {
    std::vector<uint32_t> ids;
    for (uint32_t id = from; id <= to; ++id) ids.push_back(id);
    return ids;
  };
  // Pages count from 0 while the label counts from 1. Skin 14 is on page (14 - 1) / 12 = 1, which
  // holds skins 13 to 24 and reads "2/3".
  struct Step {
    const char* press;  // null: the opening
    uint32_t page;
    uint32_t first, last;
    const char* label;
    bool prev, next;
  };
  // Each step goes on from the page the last one left. The previous button is hidden on page 0 and
  // the next button on page 2, which holds only skins 25 and 26.
  for (const Step& s : {Step{nullptr, 1, 13, 24, "2/3", true, true},
                        Step{"body/pages/next", 2, 25, 26, "3/3", true, false},
                        Step{"body/pages/prev", 1, 13, 24, "2/3", true, true},
                        Step{"body/pages/prev", 0, 1, 12, "1/3", false, true}}) {
    SCOPED_TRACE(s.press ? s.press : "open");
    if (s.press) Click(panel->node(), s.press);
    EXPECT_EQ(panel->page(), s.page);
    EXPECT_EQ(cells(), range(s.first, s.last));
    EXPECT_EQ(TextAt(panel->node(), "body/pages/page"), s.label);
    EXPECT_EQ(ActiveAt(panel->node(), "body/pages/prev"), s.prev);
    EXPECT_EQ(ActiveAt(panel->node(), "body/pages/next"), s.next);
    // Skin 14 stays selected and previewed, framed only where its cell is shown.
    EXPECT_EQ(panel->curItem() != nullptr, s.page == 1);
    if (Cell(panel, 14)) {
      EXPECT_TRUE(ActiveAt(Cell(panel, 14), "sel"));
    }
    // The preview belongs to the selected skin and not to its cell, so it stays on pages where
    // curItem is null.
    EXPECT_EQ(panel->node()->Find("body/show/ani")->childCount(), 1u);
  }
  // The steps ended on page 0, so two presses reach page 2, where skin 25 has its cell.
  Click(panel->node(), "body/pages/next");
  Click(panel->node(), "body/pages/next");
  Select(panel, 25);
  // Turning back to page 1 takes the cell of skin 25 away before the panel closes, so what is worn
  // must come from the remembered id.
  Click(panel->node(), "body/pages/prev");
  Close(panel);
  EXPECT_EQ(Game::curSkin(), 25u);

  // A handful of skins is one page, without page buttons.
  Restart();
  // Back to the default configuration, whose four skins fit on one page of twelve.
  Played();
  panel = OpenPanel();
  EXPECT_FALSE(ActiveAt(panel->node(), "body/pages/prev"));
  EXPECT_FALSE(ActiveAt(panel->node(), "body/pages/next"));
  EXPECT_FALSE(ActiveAt(panel->node(), "body/pages/page"));
}
