// The pause during a stage in the booted main scene: what the pause holds (game time,
// physics, the clock, the hero's rope), its buttons (resume, restart, home, settings), the
// app going to the background, and the back key on every screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/EventPump.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/core/DataBase.h"
#include "game/progress/Game.h"
#include "game/stage/Role.h"
#include "game/stage/Rope.h"
#include "game/stage/SimpleTouch.h"
#include "game/stage/Stage.h"
#include "game/ui/BalancePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/StagePanel.h"
#include "game/ui/Tip.h"
#include "tests/game/stage/StageTestAccess.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;
using boottest::TraceLines;

namespace {

// Looked up on each call because every case boots its own scene. The callers below use the result
// unchecked, so they need the main scene to be loaded.
Stage* TheStage() { return engine::Scene::Current().FindComponent<Stage>(); }

// The members are public because the back-key table calls StartStage through a PausePanelTest
// reference. From the test class derived from this one, a protected member could not be reached
// that way.
class PausePanelTest : public paneltest::PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    // The base fixture does not link these three templates. They must be in the asset folder
    // before a case opens them.
    for (const char* panel : {"pausePanel", "settingPanel", "quitPanel"})
      _assets.LinkReal(fmt::format("prefab/{}.json", panel));
    engine::Input::Install();
    // Comes last: booting loads the scene from the prepared folder and runs the first frame, after
    // which the home panel is up.
    Boot();
  }
  void TearDown() override {
    // A quit request raised by one case must not be seen by the next.
    engine::EventPump::Reset();
    // No back key, no script left for the next case (its hook goes with the others).
    engine::Input::Install();
    PanelTest::TearDown();
  }
  // The home panel's start button: stage 1 begins, then runs `frames` frames.
  void StartStage(int frames = 20) {
    Click(Panel<MainPanel>(), "buttons/start");
    // A failed ASSERT leaves only this helper, before the frames run; the calling case goes on
    // with its next line.
    ASSERT_EQ(Shown().back(), "stagePanel");
    Frames(frames);
  }
  static Role* Hero() { return StageTestAccess::role(*TheStage()); }
  static engine::Rigidbody2D* Body() { return Hero()->GetComponent<engine::Rigidbody2D>(); }
  // The rope's node is active just while the hero hangs, so its own active flag serves as the
  // answer.
  static bool Hooked() { return TheStage()->rope()->node()->activeSelf(); }
  // A press and a release on the play field, as the touch reports them.
  static void Press() {
    // Loops over a copy of the handler list, so a handler may add or remove handlers while it
    // runs. Only the begin handlers are called; nothing reports an end, so a hook that catches
    // stays held.
    for (auto& h : std::vector<SimpleTouch::PosHandler>(SimpleTouch::Inst()->onTouchBegin))
      h(glm::vec3(0));
  }
  // The back key, through the input layer as a script gives it: it acts on the next frame.
  void Back() {
    const std::string file = (_assets.root() / "back.txt").string();
    // The line carries the current frame number, so the single frame run below is the one that
    // plays it. The stream is a temporary, closed at the end of this statement, so the file is
    // complete before LoadScript reads it.
    std::ofstream(file) << engine::Time::frameCount() << " back\n";
    std::string error;
    ASSERT_TRUE(engine::Input::LoadScript(file, &error)) << error;
    Frames(1);
  }
  // Shown lists the children of "panels" before those of "modals", so an open modal counts as the
  // top whatever lies under it. With nothing shown the answer is "", since back() needs a
  // non-empty list.
  std::string Top() { return Shown().empty() ? "" : Shown().back(); }

  // The floating tip of the scene's UI.
  static engine::Node* FloatTip() {
    return engine::Scene::Current().FindComponent<Tip>()->node()->Find("float");
  }
  static std::string FloatText() {
    return FloatTip()->Find("txt")->GetComponent<engine::Text>()->text();
  }
  // The screen's pixels inside the rectangle of `box`, drawn by one more frame.
  static std::vector<engine::Rgba8> PixelsIn(engine::Node* box) {
    // Brings the picture up to date after a change made by the case. Reading pixels needs the
    // offscreen screen, so Screen must have been called first.
    Frames(1);
    const engine::PixelBuffer shot = engine::RenderSystem::Device()->ReadPixels();
    const auto* rect = box->GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::Canvas::Of(box)->viewCamera();
    // Corners 0 and 2 are opposite ones and give the low and high bounds. With x from 50 to 325,
    // the 12 pixels cut off at each side leave columns 62 to 312. A box of 24 pixels or less in
    // either direction yields an empty list.
    const auto corners = rect->GetWorldCorners();
    const glm::vec2 lo = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const glm::vec2 hi = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    std::vector<engine::Rgba8> out;
    // Inside the rounded border.
    for (int y = static_cast<int>(lo.y) + 12; y < static_cast<int>(hi.y) - 12; ++y)
      for (int x = static_cast<int>(lo.x) + 12; x < static_cast<int>(hi.x) - 12; ++x)
        out.push_back(shot.At(x, y));
    return out;
  }
};

}  // namespace

TEST_F(PausePanelTest, PauseHoldsGameTimePhysicsTheClockAndTheRope) {
  StartStage();
  Press();
  Frames(10);
  ASSERT_TRUE(Hooked()) << "the hero hangs on a hook";
  Click(Panel<StagePanel>(), "pause");
  EXPECT_EQ(Top(), "pausePanel");
  EXPECT_TRUE(Stage::paused());

  // Taken after the pause began, so they can be compared exactly: while held, nothing may move by
  // even a rounding step.
  const float clock = Stage::time();
  const glm::vec3 at = Hero()->node()->position();
  const glm::vec2 velocity = Body()->velocity();
  const float rope = TheStage()->rope()->len();
  const double gameTime = engine::Time::time();
  engine::Trace::StartRecording();
  // Two seconds at 60 frames a second, long enough for a swinging hero or a running clock to show.
  Frames(120);
  EXPECT_EQ(Stage::time(), clock);
  EXPECT_EQ(engine::Time::time(), gameTime);
  EXPECT_EQ(Hero()->node()->position(), at);
  EXPECT_EQ(Body()->velocity(), velocity);
  EXPECT_TRUE(Hooked());
  EXPECT_EQ(TheStage()->rope()->len(), rope);
  EXPECT_TRUE(TraceLines("evt stageTimeChg").empty()) << "the clock stands";

  Click(Panel<PausePanel>(), "box/resume");
  EXPECT_FALSE(Stage::paused());
  EXPECT_EQ(Top(), "stagePanel");
  Frames(10);
  // Resuming must go on from the held values: the clock counts further and the hero moves on the
  // same rope.
  EXPECT_GT(Stage::time(), clock);
  EXPECT_NE(Hero()->node()->position(), at);
  EXPECT_TRUE(Hooked()) << "still hanging: nobody let go";
}

TEST_F(PausePanelTest, RestartBeginsTheAttemptAgainInPlace) {
  StartStage(40);
  // 40 frames at 1/60 s make about 0.67 s, so the zero after the restart cannot be a clock that
  // never ran.
  ASSERT_GT(Stage::time(), 0.5f);
  // Opens the pause panel as well, which is why its button can be pressed directly afterwards.
  ASSERT_TRUE(Stage::Pause());
  engine::Trace::StartRecording();
  Click(Panel<PausePanel>(), "box/restart");
  EXPECT_FALSE(Stage::paused());
  EXPECT_EQ(Shown(), std::vector<std::string>{"stagePanel"});
  EXPECT_EQ(Stage::time(), 0.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  const std::vector<std::string> stageLines = TraceLines("stage");
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(stageLines.empty()) << "no load, no fail: " << stageLines.front();
  EXPECT_EQ(TraceLines("evt stageBegin").size(), 1u);
  Frames(10);
  EXPECT_GT(Stage::time(), 0.0f);
}

TEST_F(PausePanelTest, RestartKeepsTheSkipButtonAFailureBroughtAndNoButtonBefore) {
  // The skip button has two looks, "ad" and "adGray"; either one being active counts as shown.
  auto skipShown = [this] {
    auto* panel = Panel<StagePanel>();
    return Part(panel, "ad")->activeSelf() || Part(panel, "adGray")->activeSelf();
  };
  StartStage(20);
  ASSERT_TRUE(Stage::Pause());
  // A restart from the pause is not a failure, so it must not bring the button.
  Click(Panel<PausePanel>(), "box/restart");
  EXPECT_FALSE(skipShown());
  // Nobody presses: the hero falls, and the retry brings the skip button.
  engine::Trace::StartRecording();
  // Waits at most 300 frames, five seconds, and stops at the first failure traced. The check after
  // the loop tells a real failure from a wait that ran out.
  for (int i = 0; i < 300 && TraceLines("stage fail").empty(); ++i) Frames(1);
  ASSERT_FALSE(TraceLines("stage fail").empty());
  // Gives the retry a few frames to begin.
  Frames(5);
  ASSERT_TRUE(skipShown());
  ASSERT_TRUE(Stage::Pause());
  Click(Panel<PausePanel>(), "box/restart");
  EXPECT_TRUE(skipShown());
}

TEST_F(PausePanelTest, HomeLeavesTheStageWithoutAPassAndStoresNothing) {
  // Progress with something to lose: stage 2 reached and one star stored for stage 1. The checks
  // below look for both unchanged and for no star entry for stage 2.
  Game::stage(2);
  Game::maxStage(2);
  Game::SetStageStar(1, 1);
  StartStage(60);
  ASSERT_TRUE(Stage::Pause());
  engine::Trace::StartRecording();
  Click(Panel<PausePanel>(), "box/home");
  EXPECT_FALSE(Stage::paused());
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
  auto* home = Panel<MainPanel>();
  EXPECT_TRUE(Part(home, "home")->activeSelf()) << "the home view, not the pass view";
  EXPECT_EQ(Music(), "ui");
  EXPECT_TRUE(TraceLines("stage").empty());
  EXPECT_TRUE(TraceLines("evt stagePass").empty());
  EXPECT_EQ(Game::stage(), 2u);
  EXPECT_EQ(Game::maxStage(), 2u);
  // The default of -1 is no possible star count, so a lost entry cannot pass for a stored one.
  EXPECT_EQ(DataBase::GetInt(DataBase::StageStarKey(1), -1), 1);
  EXPECT_FALSE(engine::PrefStore::Main().HasKey(DataBase::StageStarKey(2)));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The play field is gone and its clock does not run.
  const float clock = Stage::time();
  Frames(30);
  EXPECT_EQ(Stage::time(), clock);
  EXPECT_FALSE(Stage::playing());
}

TEST_F(PausePanelTest, SettingsOpenOverThePauseAndCloseBackToIt) {
  StartStage();
  ASSERT_TRUE(Stage::Pause());
  Click(Panel<PausePanel>(), "box/setting");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"stagePanel", "pausePanel", "settingPanel"}));
  Click(Panel<SettingPanel>(), "box/close");
  // Closing the settings uncovers the pause panel and must not resume the stage under it.
  EXPECT_EQ(Top(), "pausePanel");
  EXPECT_TRUE(Stage::paused());
}

// A chapter's title still showing when the game is paused draws under the pause and settings
// panels: their boxes look the same with the tip as without it.
TEST_F(PausePanelTest, TheFloatingTipStaysUnderThePauseAndSettingsPanels) {
  // Set up before the stage starts, because PixelsIn reads back what this screen has drawn.
  Screen({375, 675});
  StartStage();
  ASSERT_TRUE(FloatTip()->activeSelf()) << "stage 1 opens chapter 1 with its title";
  Click(Panel<StagePanel>(), "pause");
  // The order matters: the settings are reached through a button of the pause panel, which must
  // therefore be open first.
  const std::pair<const char*, PanelName> panels[] = {{"pause", PanelName::pausePanel},
                                                      {"settings", PanelName::settingPanel}};
  for (const auto& [what, name] : panels) {
    SCOPED_TRACE(what);
    if (name == PanelName::settingPanel) Click(Panel<PausePanel>(), "box/setting");
    ASSERT_EQ(Top(), engine::EnumName(name));
    engine::Node* box = engine::Scene::Current().FindActive(engine::EnumName(name))->Find("box");
    // The stage is paused for both pictures, so hiding the tip is the one change the case makes
    // between them.
    const std::vector<engine::Rgba8> withTip = PixelsIn(box);
    FloatTip()->SetActive(false);
    const std::vector<engine::Rgba8> without = PixelsIn(box);
    // Shown again for the next round, which needs the tip visible in its first picture.
    FloatTip()->SetActive(true);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(withTip.empty());
    // Compared inside EXPECT_TRUE, so a failure prints the message and not two long lists of
    // pixels.
    EXPECT_TRUE(withTip == without) << "the tip shows through the panel";
  }
}

// A language chosen while a tip shows puts the tip, and the buddy's HELP sign, into that
// language at once.
TEST_F(PausePanelTest, TheTipAndTheHelpSignFollowALanguageChosenInTheSettings) {
  StartStage();
  // Returns "<no word>" unless the sign holds exactly one text, so a missing buddy or sign text
  // fails with a readable value.
  auto helpWord = [] {
    engine::Node* buddy = engine::Scene::Current().FindActive("buddy1");
    std::vector<engine::TextMesh*> words;
    if (buddy) buddy->Find("help")->GetComponentsInChildren<engine::TextMesh>(words);
    return words.size() == 1 ? words[0]->text() : "<no word>";
  };
  ASSERT_EQ(FloatText(), "Chapter 1: First Swings");
  EXPECT_EQ(helpWord(), "HELP!");
  Click(Panel<StagePanel>(), "pause");
  Click(Panel<PausePanel>(), "box/setting");
  Click(Panel<SettingPanel>(), "box/langs/cn");
  EXPECT_EQ(FloatText(), "第1章 初次摆荡");
  EXPECT_EQ(helpWord(), "救命！");
  Click(Panel<SettingPanel>(), "box/close");
  // The restart begins the attempt anew, and what it shows again must be in the chosen language,
  // not the one the stage started with.
  Click(Panel<PausePanel>(), "box/restart");
  EXPECT_EQ(FloatText(), "第1章 初次摆荡");
  EXPECT_EQ(helpWord(), "救命！");
}

TEST_F(PausePanelTest, BackgroundDuringAStageComesBackPausedElsewhereItSimplyResumes) {
  // On the home panel.
  engine::AppEvents::SetPaused(true);
  engine::AppEvents::SetPaused(false);
  Frames(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});

  StartStage();
  const float clock = Stage::time();
  engine::AppEvents::SetPaused(true);
  Frames(5);  // no frame runs in the background
  engine::AppEvents::SetPaused(false);
  // The pause panel is up as soon as the app returns, before any further frame could move the
  // hero.
  EXPECT_EQ(Top(), "pausePanel");
  EXPECT_TRUE(Stage::paused());
  Frames(30);
  EXPECT_EQ(Stage::time(), clock) << "not mid-swing: held until resumed";

  // A second trip while paused changes nothing.
  engine::AppEvents::SetPaused(true);
  engine::AppEvents::SetPaused(false);
  // Exactly one pause panel: the second return must not stack or close anything.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"stagePanel", "pausePanel"}));
}

TEST_F(PausePanelTest, NoPauseInTheCelebration) {
  StartStage();
  // Calls the pass directly, so the case need not play the stage to its end.
  TheStage()->OnStagePass(false);
  EXPECT_FALSE(Part(Panel<StagePanel>(), "pause")->activeSelf());
  // Pause refuses by returning false. The back key must respect that too, so it opens nothing
  // here.
  EXPECT_FALSE(Stage::Pause());
  Back();
  EXPECT_EQ(Top(), "stagePanel");
  EXPECT_FALSE(Stage::paused());
}

TEST_F(PausePanelTest, TheBackKeyOnEveryScreen) {
  // Each screen reached from a fresh boot, the back key pressed once, what is shown after.
  struct Case {
    const char* screen;
    std::function<void(PausePanelTest&)> reach;
    // Names from bottom to top, as Shown gives them, compared whole, so a panel left over
    // underneath fails the row as well.
    std::vector<std::string> after;
    bool paused;
  };
  // In these rows the back key undoes one layer: settings over the pause return to a stage still
  // paused, while the pause itself resumes. Where nothing is left to undo, it asks: home gets the
  // quit question and a running stage gets the pause.
  const Case cases[] = {
      {"home", [](PausePanelTest&) {}, {"mainPanel", "quitPanel"}, false},
      {"quit question",
       [](PausePanelTest&) { PanelMgr::Open(PanelName::quitPanel); },
       {"mainPanel"},
       false},
      {"settings from home",
       [](PausePanelTest& t) { Click(t.Panel<MainPanel>(), "setting"); },
       {"mainPanel"},
       false},
      {"stage", [](PausePanelTest& t) { t.StartStage(); }, {"stagePanel", "pausePanel"}, true},
      {"pause",
       [](PausePanelTest& t) {
         t.StartStage();
         Stage::Pause();
       },
       {"stagePanel"},
       false},
      {"settings over the pause",
       [](PausePanelTest& t) {
         t.StartStage();
         Stage::Pause();
         Click(t.Panel<PausePanel>(), "box/setting");
       },
       {"stagePanel", "pausePanel"},
       true},
      {"result",
       [](PausePanelTest& t) {
         t.StartStage();
         PanelMgr::Open(PanelName::balancePanel, {uint32_t{1}, uint32_t{0}});
       },
       {"mainPanel"},
       false},
      {"new-skin notice",
       [](PausePanelTest&) { PanelMgr::Open(PanelName::equipPanel, {uint32_t{2}}); },
       {"mainPanel"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // All rows share one boot, so each starts by closing every panel, restoring the time scale and
    // opening the home panel; no row may depend on the one before.
    PanelMgr::CloseAll();
    engine::Time::timeScale(1);
    PanelMgr::Open(PanelName::mainPanel);
    c.reach(*this);
    Back();
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(Stage::paused(), c.paused);
    // Resumed first, then left, so the next row finds neither a held clock nor a running stage.
    if (Stage::paused()) Stage::Resume();
    if (Stage::playing()) Stage::LeaveStage();
  }
  EXPECT_FALSE(engine::EventPump::quitRequested()) << "the back key alone never quits";
}

TEST_F(PausePanelTest, QuitAsksFirstAndStayCloses) {
  Back();
  ASSERT_EQ(Top(), "quitPanel");
  Click(Panel<QuitPanel>(), "box/stay");
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
  EXPECT_FALSE(engine::EventPump::quitRequested());
  // Staying must leave the question usable: the key has to open it a second time.
  Back();
  Click(Panel<QuitPanel>(), "box/quit");
  // Quitting only raises a request that the case can read, so the test process itself runs on.
  EXPECT_TRUE(engine::EventPump::quitRequested());
}
