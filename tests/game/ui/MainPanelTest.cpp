// The home panel in the booted main scene: home view at boot, pass view for any argument,
// the new-skin notice over the pass view, and its four buttons.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Image.h"
#include "game/progress/Game.h"
#include "game/progress/Options.h"
#include "game/ui/EquipPanel.h"
#include "game/ui/MainPanel.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;
using boottest::TraceLines;

namespace {

class MainPanelTest : public paneltest::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Boot();
    _home = Panel<MainPanel>();
    ASSERT_TRUE(_home);
  }
  // The home panel opened again, with `args`.
  MainPanel* Reopen(const EvtArgs& args) {
    PanelMgr::Close(PanelName::mainPanel);
    engine::Trace::StartRecording();
    PanelMgr::Open(PanelName::mainPanel, args);
    return _home = Panel<MainPanel>();
  }
  bool Active(const char* path) { return Part(_home, path)->activeInHierarchy(); }

  MainPanel* _home = nullptr;
};

}  // namespace

TEST_F(MainPanelTest, BootShowsTheHomeViewWithStarsAndProgress) {
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
  EXPECT_TRUE(Active("home"));
  EXPECT_FALSE(Active("pass"));
  EXPECT_EQ(TextOf(_home, "top/stars/curStar"), paneltest::OfAllStars(0));
  EXPECT_EQ(TextOf(_home, "top/progress/text"), paneltest::OfAllStages(1));
  EXPECT_EQ(Music(), "ui");
  EXPECT_EQ(TraceLines("analytics"), std::vector<std::string>{"analytics 10001"});
  EXPECT_EQ(Game::loginDay(), 1u) << "the opening counts the day";

  // Every opening of the home view is announced; the figures are read afresh.
  Game::stage(3);
  Game::SetStageStar(1, 2);  // and stage 2 counts one, being below the highest reached
  Reopen({});
  EXPECT_EQ(TextOf(_home, "top/progress/text"), paneltest::OfAllStages(3));
  EXPECT_EQ(TextOf(_home, "top/stars/curStar"), paneltest::OfAllStars(3));
  EXPECT_EQ(TraceLines("analytics"), std::vector<std::string>{"analytics 10001"});
}

// The home view names the chapter of the stage played next, on the chapter's background (the
// play field's, in the scene's order), and follows a language change.
TEST_F(MainPanelTest, TheHomeViewNamesTheChapterOfTheStagePlayedNext) {
  EXPECT_EQ(TextOf(_home, "home/chapter/text"), "Chapter 1: First Swings");
  struct Case {
    uint32_t stage;
    const char* eng;
    const char* cn;
    const char* bg;
  };
  for (const Case& c : {Case{10, "Chapter 1: First Swings", "第1章 初次摆荡", "bg1"},
                        Case{11, "Chapter 2: Ups and Downs", "第2章 高低起伏", "bg2"},
                        Case{30, "Chapter 3: Springboards", "第3章 弹板", "bg5"},
                        Case{100, "Chapter 10: Giving Way", "第10章 摇摇欲坠", "bg10"}}) {
    SCOPED_TRACE(c.stage);
    Game::stage(c.stage);
    Reopen({});
    EXPECT_EQ(TextOf(_home, "home/chapter/text"), c.eng);
    auto backdrop = Part(_home, "bg")->GetComponent<engine::Image>()->sprite();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->Name(),
              engine::Resources::Load<engine::Sprite>(std::string("stageRes/bg/") + c.bg)->Name());
    Options::lang("cn");
    EXPECT_EQ(TextOf(_home, "home/chapter/text"), c.cn);
    Options::lang("eng");
  }
  Options::lang("");
}

TEST_F(MainPanelTest, AnyArgumentShowsThePassViewWithTheWornSkinsCelebration) {
  Game::AddOwnSkin(4);
  Game::curSkin(4);
  for (const EvtArgs& args : {EvtArgs{true}, EvtArgs{false}, EvtArgs{uint32_t{0}}}) {
    SCOPED_TRACE(args.size());
    Reopen(args);
    EXPECT_FALSE(Active("home"));
    EXPECT_TRUE(Active("pass"));
    EXPECT_EQ(Music(), "pass");
    EXPECT_TRUE(TraceLines("analytics").empty()) << "the pass view is not announced";
    // No skin to announce: the celebration shows at once, and alone.
    EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
    engine::Node* role = Part(_home, "pass/role");
    EXPECT_TRUE(role->activeInHierarchy());
    ASSERT_EQ(role->childCount(), 1u);
    EXPECT_EQ(role->GetChild(0)->name(), "4_passx");
    EXPECT_EQ(role->GetChild(0)->layer(), engine::Layers::IndexOf("UI").value());
  }
}

TEST_F(MainPanelTest, PassViewAnnouncesANewlyUnlockableSkinOnceAndHidesTheCelebrationMeanwhile) {
  Game::stage(3);  // skin 2 needs stage 3
  Reopen({true});
  ASSERT_EQ(Shown(), (std::vector<std::string>{"mainPanel", "equipPanel"}));
  EXPECT_EQ(TraceLines("panel"),
            (std::vector<std::string>{"panel open mainPanel", "panel open equipPanel"}));
  engine::Node* role = Part(_home, "pass/role");
  EXPECT_FALSE(role->activeSelf()) << "hidden under the notice";
  ASSERT_EQ(role->childCount(), 1u) << "built under the hidden node";
  EXPECT_EQ(role->GetChild(0)->name(), "1_passx");
  EXPECT_TRUE(Game::IsSkinNotified(2));

  // The notice's close button: silent, and the celebration comes back.
  Click(Panel<EquipPanel>(), "box/close");
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
  EXPECT_TRUE(role->activeSelf());
  EXPECT_EQ(LastEffect(), "");

  // Announced in this run already: the next pass view shows no notice.
  Reopen({true});
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
}

TEST_F(MainPanelTest, ButtonsLeaveTheHomePanelForTheirScreens) {
  const struct {
    const char* button;
    const char* probe;  // null: the start button
  } cases[] = {{"buttons/stage", "starPanel open []"},
               {"buttons/skin", "skinPanel open []"},
               {"buttons/rank", "rankList open []"},
               {"buttons/start", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Reopen({});
    paneltest::gProbes.clear();
    engine::Trace::StartRecording();
    Click(_home, c.button);
    EXPECT_EQ(LastEffect(), "anniu");
    std::vector<std::string> lines;
    for (const std::string& line : TraceLines())
      if (line.starts_with("panel") || line.starts_with("evt nextStage") ||
          line.starts_with("analytics"))
        lines.push_back(line);
    if (c.probe) {
      EXPECT_EQ(paneltest::gProbes, std::vector<std::string>{c.probe});
      EXPECT_EQ(lines.front(), "panel close mainPanel");
      PanelMgr::CloseAll();
    } else {
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(
          std::vector<std::string>(lines.begin(), lines.begin() + 3),
          (std::vector<std::string>{"analytics 10002", "panel close mainPanel", "evt nextStage"}));
    }
    EXPECT_EQ(Panel<MainPanel>(), nullptr);
  }
}
