// The home, notice, in-stage and result templates and the tips laid out on real screens, from
// the desktop window to 9:21, in both languages: everything inside the screen, every button
// big enough to hit, every text inside its box.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/progress/Chapter.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/progress/Options.h"
#include "game/progress/StrName.h"
#include "game/stage/Role.h"
#include "game/stage/Stage.h"
#include "game/ui/Tip.h"
#include "tests/game/stage/StageTestAccess.h"
#include "tests/game/ui/LayoutScreens.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;

namespace {

// Boots the game on an offscreen screen and measures what the panels, tips and stage draw there,
// once for each pairing of five screens and two languages. Check works in the canvas's world
// space: it runs a frame so that the layout settles, then compares the drawn elements with the
// canvas's corners and their own boxes. The stage-one test mixes sprites and interface, so both
// OnScreen overloads first turn them into pixel boxes that can be compared. Language and screen
// are set before the boot, and the stage figures after it.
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
    // The default language is static state that outlives the case, so English is put back for the
    // tests that run next.
    Lang::defaultLang(LangName::eng);
    PanelTest::TearDown();
  }

  // Checks every drawn element under `root` (laid out by the frame just run).
  void Check(engine::Node* root, const char* what) {
    SCOPED_TRACE(what);
    Frames(1);
    auto* canvas = engine::Canvas::Of(root)->node()->GetComponent<engine::RectTransform>();
    const auto screen = canvas->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, the lowest and the highest, so they bound the whole
    // screen.
    const glm::vec2 lo = glm::vec2(screen[0]), hi = glm::vec2(screen[2]);
    // The slack is 0.2 % of the width, about 2 pixels on a screen 1080 wide, so rounding at an
    // edge doesn't count as leaving.
    const float slack = (hi.x - lo.x) * 0.002f;
    std::vector<engine::RectTransform*> rects;
    root->GetComponentsInChildren<engine::RectTransform>(rects);
    for (engine::RectTransform* rect : rects) {
      engine::Node* n = rect->node();
      // A node without a Graphic draws nothing itself, so a bare layout container may reach past
      // the screen.
      if (!n->GetComponent<engine::Graphic>()) continue;
      const auto corners = rect->GetWorldCorners();
      const std::string path = n->parent() ? n->parent()->name() + "/" + n->name() : n->name();
      for (const glm::vec3& c : corners) {
        EXPECT_TRUE(c.x >= lo.x - slack && c.x <= hi.x + slack && c.y >= lo.y - slack &&
                    c.y <= hi.y + slack)
            << path << " leaves the screen";
      }
      if (n->GetComponent<engine::Button>()) {
        // The size is in the rect's own units, not in pixels, so the limit of 100 is the same
        // number on every device.
        EXPECT_GE(rect->size().x, 100.0f) << path;
        EXPECT_GE(rect->size().y, 100.0f) << path;
      }
      if (auto* text = n->GetComponent<engine::Text>(); text && !text->text().empty()) {
        const float tolerance = 1.0f;
        // Wrapped text keeps to the box's width and grows downwards, so its height is what can
        // overflow; unwrapped text grows sideways, so its width is.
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
  // The panel drawn on top: the modal ones draw over the others.
  static engine::Node* Top() {
    // The last child is drawn last and so lies on top. An absent or childless "modals" root falls
    // back to "panels", which must then hold at least one panel.
    engine::Node* root = engine::Scene::Current().FindActive("modals");
    if (!root || root->childCount() == 0) root = engine::Scene::Current().FindActive("panels");
    return root->GetChild(root->childCount() - 1);
  }
};

}  // namespace

TEST_P(PanelLayoutTest, PanelsAndTipsFitTheScreenAndTheirTexts) {
  // The longest chapter name, and the longest progress.
  for (uint32_t stage : {21u, 100u, 10u}) {
    Game::stage(stage);
    // Closing first makes the next call a real opening, which reads the stage just set. Stage 10
    // comes last, so the checks below run with the stage SetUp chose.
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
  // Events go out after the opening, since only listeners already registered hear them.
  EvtCenter::Emit(Evt::showStageAD, {true});
  EvtCenter::Emit(Evt::stagePass);
  Check(Top(), "in stage");
  PanelMgr::Open(PanelName::balancePanel, {uint32_t{3}, uint32_t{29}, true, true});
  // Thirty steps of a quarter second make 7.5 seconds; steps of a sixtieth would need 450.
  for (int i = 0; i < 30; ++i) engine::Loop::Step(0.25f);  // to the end of the animation
  Check(Top(), "result");

  Tip::Float(Lang::Str(StrName::adNotReady), 0);
  Tip::Roll(Lang::Str(StrName::rescueGuide2));
  Check(engine::Scene::Current().FindComponent<Tip>()->node()->Find("float"), "floating tip");
  Tip::Float(Lang::Str(StrName::chapterTitle, {Chapter::Number(3), Chapter::Name(3)}), 0);
  Check(engine::Scene::Current().FindComponent<Tip>()->node()->Find("float"), "chapter tip");
}

TEST_P(PanelLayoutTest, PauseSettingsAndQuitFitRightAndLeftHanded) {
  // The real templates have to be linked in before the first opening that needs them.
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
    // Each panel opens over the one before, so Top() moves on to the newest; CloseAll clears the
    // pile before the other hand's turn.
    PanelMgr::Open(PanelName::pausePanel);
    Check(Top(), "pause");
    PanelMgr::Open(PanelName::settingPanel);
    Check(Top(), "settings");
    PanelMgr::CloseAll();
  }
}

namespace {

// A screen rectangle in pixels.
struct Box {
  // The corners start inside out, so the first Add sets both: adding (5, 7) gives lo = hi = (5,
  // 7). That is still Empty, as a box needs width and height.
  glm::vec2 lo{1e9f}, hi{-1e9f};
  bool Empty() const { return lo.x >= hi.x || lo.y >= hi.y; }
  void Add(glm::vec2 p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
  bool Overlaps(const Box& o) const {
    // Strict comparisons let boxes share an edge: 0 to 10 and 10 to 20 do not overlap. The Empty
    // tests keep a box with nothing in it from hitting anything.
    return !Empty() && !o.Empty() && lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y &&
           o.lo.y < hi.y;
  }
};

// Where the pictures drawn under `node` show on the screen, as one rectangle.
Box OnScreen(engine::Node* node) {
  Box box;
  std::vector<engine::SpriteRenderer*> sprites;
  node->GetComponentsInChildren<engine::SpriteRenderer>(sprites, false);
  for (engine::SpriteRenderer* sr : sprites) {
    // Hidden pictures cover nothing. If no sprite is left, the box stays empty and overlaps
    // nothing.
    if (!sr->enabled() || !sr->sprite()) continue;
    const glm::vec2 size = sr->DrawnSize(), pivot = sr->sprite()->Pivot();
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
      // The corner is taken relative to the pivot: with size (2, 1) and pivot (0.5, 0.5), corner
      // (0, 0) lands at (-1, -0.5). All four are needed because a rotated node can have any of
      // them outermost.
      const glm::vec3 world = sr->node()->TransformPoint(glm::vec3((corner - pivot) * size, 0));
      box.Add(glm::vec2(Stage::camera()->WorldToScreenPoint(world)));
    }
  }
  return box;
}
// Interface rects go through their canvas's own camera instead of the stage's; the result is in
// screen pixels either way.
Box OnScreen(engine::RectTransform* rect) {
  Box box;
  const engine::Camera* camera = engine::Canvas::Of(rect->node())->viewCamera();
  for (const glm::vec3& c : rect->GetWorldCorners())
    box.Add(engine::RectTransformUtility::WorldToScreenPoint(camera, c));
  return box;
}

}  // namespace

// Stage 1 as it starts, and after a fail with the skip button shown: the button, the guide's
// hand and the chapter's title leave the buddy, its HELP sign, the hooks, the board and the
// falling hero in sight.
TEST_P(PanelLayoutTest, OnStageOneTheButtonGuideAndTipLeaveThePlayInSight) {
  Game::stage(1);
  EvtCenter::Emit(Evt::nextStage);
  Frames(1);
  engine::Node* stage = engine::Scene::Current().FindActive("stageRoot")->GetChild(0);
  ASSERT_EQ(stage->name(), "stage1");
  std::vector<std::pair<std::string, Box>> play;
  for (const auto& child : stage->Find("buddies")->children()) {
    engine::Node* buddy = child.get();
    // Sign and body get separate boxes because the guide's hand is held only to keeping off the
    // sign.
    play.emplace_back(buddy->name() + " HELP sign", OnScreen(buddy->Find("help")));
    play.emplace_back(buddy->name(), OnScreen(buddy->Find("ani")));
  }
  for (const char* root : {"hooks", "boards"})
    for (const auto& piece : stage->Find(root)->children())
      play.emplace_back(piece->name(), OnScreen(piece.get()));
  const Box hand = OnScreen(stage->Find("guide/tip/hand"));
  const Box ring = OnScreen(stage->Find("guide/tip/tap"));
  const glm::vec2 screen(engine::RenderSystem::ScreenSize());
  const auto inView = [&](const Box& b) { return b.Overlaps(Box{glm::vec2(0), screen}); };

  engine::Node* tip = engine::Scene::Current().FindComponent<Tip>()->node()->Find("float");
  ASSERT_TRUE(tip->activeSelf()) << "the chapter's title";
  const Box tipBox = OnScreen(tip->GetComponent<engine::RectTransform>());
  EvtCenter::Emit(Evt::showStageAD, {true});  // as the restart after a fail shows it
  engine::Node* panel = engine::Scene::Current().FindActive("stagePanel");
  // The button has two looks, and the one showing is measured.
  engine::Node* skip = panel->Find("ad")->activeSelf() ? panel->Find("ad") : panel->Find("adGray");
  Box skipBox = OnScreen(skip->GetComponent<engine::RectTransform>());
  // The label is added to the box because its rect may stick out beyond the button's.
  for (const Box& part : {OnScreen(skip->Find("label")->GetComponent<engine::RectTransform>())})
    skipBox.Add(part.lo), skipBox.Add(part.hi);

  for (const auto& [what, box] : play) {
    // A piece wholly outside the screen can't be covered, so it is passed over.
    if (!inView(box)) continue;
    EXPECT_FALSE(skipBox.Overlaps(box)) << "the skip button covers " << what;
    EXPECT_FALSE(tipBox.Overlaps(box)) << "the tip covers " << what;
    if (what.find("HELP") != std::string::npos) {
      EXPECT_FALSE(hand.Overlaps(box)) << "the guide's hand covers " << what;
    }
  }
  EXPECT_FALSE(skipBox.Overlaps(hand) || skipBox.Overlaps(ring)) << "the button covers the guide";
  // The hero falling from the start (no press) stays in sight down to the fail line.
  engine::Node* hero =
      StageTestAccess::role(*engine::Scene::Current().FindComponent<Stage>())->node();
  // Screen y grows upwards here, so hi.y is the line's upper edge, the first part a falling hero
  // meets.
  const float failTop = OnScreen(stage->Find("failLine")).hi.y;
  bool reached = false;
  // The loop ends when the hero arrives or the tip goes away, whichever is first; the expectation
  // after it accepts only the arrival. A break on a hidden hero leaves `reached` false, so that
  // expectation fails too.
  for (int frame = 0; tip->activeSelf() && !reached; ++frame) {
    const glm::vec2 at(Stage::camera()->WorldToScreenPoint(hero->position()));
    reached = at.y <= failTop;
    // The hero's position is a single point, which would make an Empty box, so it is widened to 2
    // by 2 pixels.
    if (!reached && tipBox.Overlaps(Box{at - 1.0f, at + 1.0f})) {
      ADD_FAILURE() << "the tip hides the hero at frame " << frame;
      break;
    }
    Frames(1);
  }
  EXPECT_TRUE(reached) << "the hero fell to the fail line while the tip showed";
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayoutTest, paneltest::LayoutScreens(),
                         paneltest::LayoutScreenName);
