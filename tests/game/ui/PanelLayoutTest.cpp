// The home, notice, in-stage and result templates and the tips laid out on real screens, from
// the desktop window to 9:21, in both languages: everything inside the screen, every button
// big enough to hit, every text inside its box.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/Chapter.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/progress/Options.h"
#include "game/progress/StrName.h"
#include "game/stage/Stage.h"
#include "game/ui/Tip.h"
#include "tests/game/ui/LayoutScreens.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;

namespace {

// Opens the panels and tips on each pairing of screen and language, and measures what they draw.
// SetUp chooses language and screen before booting, then sets long figures for the texts. Each
// test opens a panel, takes it with Top, and hands it to Check, which runs a frame for the layout
// and compares corners, button sizes and text sizes. TearDown puts the default language back, as
// it is shared with the tests that follow.
class PanelLayoutTest : public paneltest::PanelTest,
                        public testing::WithParamInterface<paneltest::LayoutParam> {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Lang::defaultLang(std::get<1>(GetParam()));
    Screen(std::get<0>(GetParam()).pixels);
    Boot();
    // The longest figures the texts show.
    Game::stage(10);
    Stage::time(999.5f);
    Stage::allRescueNum(3);
    Stage::buddyRescueNum(3);
  }
  void TearDown() override {
    Lang::defaultLang(LangName::eng);
    PanelTest::TearDown();
  }

  // Checks every drawn element under `root` (laid out by the frame just run).
  void Check(engine::Node* root, const char* what) {
    SCOPED_TRACE(what);
    Frames(1);
    // The canvas rectangle stands for the screen, and its world corners are in the same space as
    // those of the elements, so the two can be compared directly.
    auto* canvas = engine::Canvas::Of(root)->node()->GetComponent<engine::RectTransform>();
    const auto screen = canvas->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so they give the lowest and the highest x and y.
    const glm::vec2 lo = glm::vec2(screen[0]), hi = glm::vec2(screen[2]);
    // Rounding allowance of 0.2 % of the width: a screen 1000 units wide lets an element stick out
    // by 2.
    const float slack = (hi.x - lo.x) * 0.002f;
    std::vector<engine::RectTransform*> rects;
    root->GetComponentsInChildren<engine::RectTransform>(rects);
    for (engine::RectTransform* rect : rects) {
      engine::Node* n = rect->node();
      // A node without a graphic draws nothing itself, so a container may reach past the screen.
      if (!n->GetComponent<engine::Graphic>()) continue;
      const auto corners = rect->GetWorldCorners();
      const std::string path = n->parent() ? n->parent()->name() + "/" + n->name() : n->name();
      for (const glm::vec3& c : corners) {
        EXPECT_TRUE(c.x >= lo.x - slack && c.x <= hi.x + slack && c.y >= lo.y - slack &&
                    c.y <= hi.y + slack)
            << path << " leaves the screen";
      }
      // Taken from the rectangle's own size and not from its world corners, so the limit of 100 is
      // in layout units on every screen.
      if (n->GetComponent<engine::Button>()) {
        EXPECT_GE(rect->size().x, 100.0f) << path;
        EXPECT_GE(rect->size().y, 100.0f) << path;
      }
      if (auto* text = n->GetComponent<engine::Text>(); text && !text->text().empty()) {
        const float tolerance = 1.0f;
        // A wrapping text keeps to the width and grows in height, so its height is what can
        // overflow; a text on one line can overflow in width.
        if (text->wrap()) {
          EXPECT_LE(text->preferredHeight(), rect->size().y + tolerance)
              << path << ": " << text->text();
        } else {
          EXPECT_LE(text->preferredWidth(), rect->size().x + tolerance)
              << path << ": " << text->text();
        }
      }
    }
  }
  static engine::Node* Top() {
    engine::Node* root = engine::Scene::Current().FindActive("panels");
    // The manager puts a newly opened panel last under the root, so the last child is the one just
    // opened.
    return root->GetChild(root->childCount() - 1);
  }
};

}  // namespace

TEST_P(PanelLayoutTest, PanelsAndTipsFitTheScreenAndTheirTexts) {
  // The longest chapter name, and the longest progress.
  for (uint32_t stage : {21u, 100u, 10u}) {
    // Stage 21 is in chapter 3, with the longest name, and stage 100 gives the longest progress.
    // Ending with 10 puts back the value from SetUp.
    Game::stage(stage);
    // Opening a panel that is already open does not run its OnOpen again, so the texts would keep
    // the figures of the previous stage.
    PanelMgr::Close(PanelName::mainPanel);
    PanelMgr::Open(PanelName::mainPanel, {});
    Check(Top(), fmt::format("home at stage {}", stage).c_str());
  }
  PanelMgr::Close(PanelName::mainPanel);
  PanelMgr::Open(PanelName::mainPanel, {true});
  Check(Top(), "pass");
  PanelMgr::Open(PanelName::equipPanel, {uint32_t{2}});
  Check(Top(), "notice");
  PanelMgr::CloseAll();

  PanelMgr::Open(PanelName::stagePanel);
  EvtCenter::Emit(Evt::showStageAD, {true});
  EvtCenter::Emit(Evt::stagePass);
  Check(Top(), "in stage");
  PanelMgr::Open(PanelName::balancePanel, {uint32_t{3}, uint32_t{29}, true, true});
  // 30 steps of 0.25 s make 7.5 s; the total's pulse, the last part of the timeline, is over by 7
  // s.
  for (int i = 0; i < 30; ++i) engine::Loop::Step(0.25f);  // to the end of the animation
  Check(Top(), "result");

  Tip::Float(Lang::Str(StrName::adNotReady), 0);
  Tip::Roll(Lang::Str(StrName::rescueGuide2));
  Check(engine::Scene::Current().FindComponent<Tip>()->node()->Find("float"), "floating tip");
  Tip::Float(Lang::Str(StrName::chapterTitle, {Chapter::Number(3), Chapter::Name(3)}), 0);
  Check(engine::Scene::Current().FindComponent<Tip>()->node()->Find("float"), "chapter tip");
}

TEST_P(PanelLayoutTest, PauseSettingsAndQuitFitRightAndLeftHanded) {
  // Has to come before the first opening of these panels, since that is when their templates are
  // loaded.
  for (const char* panel : {"pausePanel", "settingPanel", "quitPanel"})
    _assets.LinkReal(fmt::format("prefab/{}.json", panel));
  PanelMgr::Open(PanelName::quitPanel);
  Check(Top(), "quit question");
  PanelMgr::CloseAll();
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "left-handed" : "right-handed");
    Options::leftHanded(left);
    PanelMgr::Open(PanelName::stagePanel);
    EvtCenter::Emit(Evt::showStageAD, {true});
    Check(Top(), "in stage");
    PanelMgr::Open(PanelName::pausePanel);
    Check(Top(), "pause");
    PanelMgr::Open(PanelName::settingPanel);
    Check(Top(), "settings");
    // The next round must build new instances, because panels left open would not be opened again
    // under the other hand setting.
    PanelMgr::CloseAll();
  }
}

// Five screens times two languages make ten cases for each test above, with names such as
// "9195_eng" for 9:19.5 in English.
INSTANTIATE_TEST_SUITE_P(Screens, PanelLayoutTest, paneltest::LayoutScreens(),
                         paneltest::LayoutScreenName);
