// The stage editor in the booted main scene, worked by touches on a 375 x 675 screen as a
// finger would: placing from the palette, moving, deleting onto the bin, scrolling, a bar's
// handle, undo and redo; and a test play that comes back to the editor with the draft as it
// was, after a pass and after a pause.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/EventPump.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/editor/DraftStore.h"
#include "game/editor/EditorPanel.h"
#include "game/editor/TestPlay.h"
#include "game/progress/Options.h"
#include "game/share/StageCode.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/Stage.h"
#include "game/ui/MainPanel.h"
#include "tests/game/ui/PanelTestSupport.h"
#include "tests/support/TestPaths.h"

using namespace game;
using boottest::TraceLines;

namespace {

// Boots the game for each test and opens the editor in place of the main panel. The static helpers
// turn course points, palette entries and buttons into screen points, and play touches there as an
// input script, so that a test takes the same way through the input as a finger.
class EditorPanelTest : public paneltest::PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    for (const char* panel : {"pausePanel", "settingPanel", "quitPanel", "editorPanel"})
      _assets.LinkReal(fmt::format("prefab/{}.json", panel));
    // The panel files and the screen size are set before Boot; the mirrored positions checked
    // below count on the width of 375.
    Screen({375, 675});
    engine::Input::Install();
    Boot();
    PanelMgr::Close(PanelName::mainPanel);
    ASSERT_TRUE(PanelMgr::Open(PanelName::editorPanel));
    Frames(1);
    ASSERT_TRUE(Editor());
  }
  void TearDown() override {
    // The proof command, the test play and the shared play are static state that outlives the
    // panel, so each is cleared before the next test boots.
    EditorPanel::ProveWith({});
    TestPlay::Reset();
    SharedPlay::Clear();
    engine::EventPump::Reset();
    engine::Input::Install();
    PanelTest::TearDown();
  }
  static EditorPanel* Editor() { return Panel<EditorPanel>(); }
  static std::string At(glm::vec2 screen) {
    return fmt::format("{} {}", std::lround(screen.x), std::lround(screen.y));
  }
  // A script of pointer lines, their frames counted from the next one, played out.
  static void Play(const std::vector<std::pair<int, std::string>>& lines) {
    std::string text;
    const uint64_t now = engine::Time::tickCount();
    // The last frame used by the script, which decides how long to run it.
    int last = 0;
    for (const auto& [frame, what] : lines) {
      // Script frames are absolute tick counts. At tick 100, lines for frames 0 and 2 are written
      // for ticks 101 and 103.
      text += fmt::format("{} {}\n", now + 1 + static_cast<uint64_t>(frame), what);
      last = std::max(last, frame);
    }
    std::string error;
    // A failed ASSERT leaves only this helper, not the test that called it, so later checks in
    // that test still run.
    ASSERT_TRUE(engine::Input::LoadScriptText(text, "editor test", &error)) << error;
    // The line for frame `last` is due in frame last + 1 of this run, which leaves two more for
    // the panel to act on it.
    Frames(last + 3);
  }
  static void Tap(glm::vec2 screen) { Play({{0, "down " + At(screen)}, {2, "up"}}); }
  static void Drag(glm::vec2 from, glm::vec2 to) {
    // The finger passes the midpoint, reaches the end at frame 4 and stays there until it lifts at
    // frame 8, so the drag ends at rest.
    const glm::vec2 mid = (from + to) / 2.0f;
    Play({{0, "down " + At(from)},
          {2, "move " + At(mid)},
          {4, "move " + At(to)},
          {6, "move " + At(to)},
          {8, "up"}});
  }
  static glm::vec2 OnScreen(glm::vec2 world) { return Editor()->ScreenPointOf(world); }
  // The centre of palette entry `entry` on the screen.
  static glm::vec2 Cell(int entry) {
    engine::Node* cell = Part(Editor(), fmt::format("palette/cell{}", entry));
    const auto* rect = cell->GetComponent<engine::RectTransform>();
    return engine::RectTransformUtility::LocalPointToScreenPoint(
        rect, {0, 0}, engine::Canvas::Of(cell)->viewCamera());
  }
  // The editor opened again, as "Make" opens it.
  static void Reopen() {
    // The panel is closed first because a draft named with EditNext, or a changed option, is taken
    // up when the editor opens.
    PanelMgr::Close(PanelName::editorPanel);
    ASSERT_TRUE(PanelMgr::Open(PanelName::editorPanel));
    Frames(1);
  }
  static glm::vec2 ButtonPoint(const std::string& path) {
    engine::Node* n = Part(Editor(), path);
    return engine::RectTransformUtility::LocalPointToScreenPoint(
        n->GetComponent<engine::RectTransform>(), {0, 0}, engine::Canvas::Of(n)->viewCamera());
  }
  static int EntryOf(const std::string& tpl) {
    const std::vector<Palette::Entry> entries = Palette::Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].tpl == tpl) return static_cast<int>(i);
    // An unknown template is recorded as a failure, and the test goes on with entry 0.
    ADD_FAILURE() << tpl;
    return 0;
  }
  // The panel shown last, or "" when none is, since back() must not be called on an empty list.
  static std::string Top() { return Shown().empty() ? "" : Shown().back(); }
};

TEST_F(EditorPanelTest, ANewDraftHasAStartASuccessLineAndHooks) {
  const EditDraft& draft = Editor()->draft();
  EXPECT_LT(draft.start().x, draft.successX());
  EXPECT_EQ(draft.pieces().size(), 4u);
  for (const EditPiece& p : draft.pieces()) EXPECT_EQ(p.tpl, "stageObj/hook");
  // Every kind's templates and the two lines are in the palette.
  EXPECT_EQ(Palette::Entries().size(), PieceTemplates().size() + 2);
}

TEST_F(EditorPanelTest, TouchesPlaceMoveTurnAndDeletePieces) {
  // Place: a board from the palette, on the course, snapped to the grid.
  Tap(Cell(EntryOf("stageObj/board")));
  // The first tap only arms the entry; the next one, on the course, places the piece.
  EXPECT_EQ(Editor()->palette().armed(), EntryOf("stageObj/board"));
  Tap(OnScreen({2.1f, 1.1f}));
  ASSERT_EQ(Editor()->draft().pieces().size(), 5u);
  const EditPiece placed = Editor()->draft().pieces().back();
  EXPECT_EQ(placed.tpl, "stageObj/board");
  // The touch is rounded to whole pixels and then snapped, so the piece may land one step away:
  // 0.3 allows for a step of 0.25.
  EXPECT_NEAR(placed.pos.x, 2, 0.3f);
  EXPECT_NEAR(placed.pos.y, 1, 0.3f);
  // An exact comparison works because quarters have exact float values.
  EXPECT_EQ(std::fmod(placed.pos.x, EditDraft::kSnap), 0);
  EXPECT_EQ(Editor()->selected(), 4);

  // Move: dragged by a finger, two units right and one down.
  Drag(OnScreen(placed.pos), OnScreen(placed.pos + glm::vec2(2, -1)));
  const EditPiece moved = Editor()->draft().pieces().back();
  EXPECT_NEAR(moved.pos.x, placed.pos.x + 2, 0.3f);
  EXPECT_NEAR(moved.pos.y, placed.pos.y - 1, 0.3f);

  // Turn and lengthen: the handle of the selected board, dragged up and out.
  Tap(OnScreen(moved.pos));
  ASSERT_EQ(Editor()->selected(), 4);
  // Where the handle is depends on the piece, so it is asked for the board as it stands after the
  // move.
  const glm::vec2 handle = Editor()->course().HandleAt(moved);
  Drag(OnScreen(handle), OnScreen(moved.pos + glm::vec2(2, 2)));
  const EditPiece turned = Editor()->draft().pieces().back();
  // The handle is dragged to two units right of and two above the centre, which is 45 degrees; the
  // tolerance is one step of 5.
  EXPECT_NEAR(turned.turn, 45, 5);
  EXPECT_GT(turned.length, moved.length);

  // Undo goes back edit by edit; redo forth.
  Click(Editor(), "top/undo");
  // Placing, moving and turning are three steps. The first undo takes back the turn together with
  // the lengthening, as both came from one drag.
  EXPECT_EQ(Editor()->draft().pieces().back(), moved);
  Click(Editor(), "top/undo");
  EXPECT_EQ(Editor()->draft().pieces().back(), placed);
  Click(Editor(), "top/redo");
  EXPECT_EQ(Editor()->draft().pieces().back(), moved);

  // Delete: dragged onto the bin.
  Drag(OnScreen(moved.pos), Editor()->BinScreenPoint());
  EXPECT_EQ(Editor()->draft().pieces().size(), 4u);
  Click(Editor(), "top/undo");
  // Dropping on the bin is an ordinary step of the history, so the piece can be brought back.
  EXPECT_EQ(Editor()->draft().pieces().size(), 5u);
}

TEST_F(EditorPanelTest, ASlideHooksHandleSetsHowFarAndWhichWayItSlides) {
  Tap(Cell(EntryOf("stageObj/slideHook")));
  Tap(OnScreen({2, 0}));
  ASSERT_EQ(Editor()->selected(), 4);
  const EditPiece placed = Editor()->draft().pieces()[4];
  EXPECT_EQ(EditDraft::Travel(placed), 1) << "the template's";
  // The piece stands at (2, 0) and the handle is let go at (2, 2): two units of travel, straight
  // up at 90 degrees.
  Drag(OnScreen(Editor()->course().HandleAt(placed)), OnScreen({2, 2}));
  const EditPiece slid = Editor()->draft().pieces()[4];
  EXPECT_NEAR(EditDraft::Travel(slid), 2, 0.3f);
  EXPECT_NEAR(EditDraft::TravelAngle(slid), 90, 5);
  // Dragging the handle changes the slide only; the piece itself stays in place.
  EXPECT_EQ(slid.pos, placed.pos);
  // Its code carries them to the stage played.
  std::string error;
  const std::optional<std::string> code =
      StageCode::Encode(Editor()->draft().ToStage(), {}, &error);
  ASSERT_TRUE(code) << error;
  const std::optional<SharedStage> decoded = StageCode::Decode(*code, &error);
  ASSERT_TRUE(decoded) << error;
  const std::optional<EditDraft> played = EditDraft::FromStage(decoded->stage, &error);
  ASSERT_TRUE(played) << error;
  bool found = false;
  // Searched by template and not by index, as the pieces may come back from the code in another
  // order.
  for (const EditPiece& p : played->pieces())
    if (p.tpl == "stageObj/slideHook") {
      found = true;
      EXPECT_EQ(EditDraft::Travel(p), EditDraft::Travel(slid));
      EXPECT_EQ(EditDraft::TravelAngle(p), EditDraft::TravelAngle(slid));
    }
  EXPECT_TRUE(found);
}

TEST_F(EditorPanelTest, DraggingEmptySpaceScrollsAndMovesNoPiece) {
  const EditDraft before = Editor()->draft();
  const float scroll = Editor()->course().scrollX();
  Drag(OnScreen({scroll + 2, -2}), OnScreen({scroll - 1, -2}));
  // The finger goes from scroll + 2 to scroll - 1, three units to the left, and the course follows
  // it, so scrollX grows by 3.
  EXPECT_NEAR(Editor()->course().scrollX(), scroll + 3, 0.1f);
  EXPECT_EQ(Editor()->draft(), before);
  // A tap with nothing armed places nothing.
  Tap(OnScreen({scroll, -3}));
  EXPECT_EQ(Editor()->draft(), before);
}

TEST_F(EditorPanelTest, TheStartAndTheSuccessLineArePlacedAndDragged) {
  const int entries = static_cast<int>(Palette::Entries().size());
  // The start is the last entry but one, and the success line the last.
  Tap(Cell(entries - 2));
  Tap(OnScreen({1, 0}));
  EXPECT_EQ(Editor()->draft().start(), glm::vec2(1, 0));
  Tap(Cell(entries - 1));
  Tap(OnScreen({5, 0}));
  EXPECT_EQ(Editor()->draft().successX(), 5);
  Tap(Cell(entries - 1));  // nothing armed
  Drag(OnScreen({1, 0}), OnScreen({-1, 2}));
  EXPECT_NEAR(Editor()->draft().start().x, -1, 0.3f);
  EXPECT_NEAR(Editor()->draft().start().y, 2, 0.3f);
  // Only the x of the success line counts, so it can be taken hold of at any free height, here -3.
  Drag(OnScreen({5, -3}), OnScreen({7, -3}));
  EXPECT_NEAR(Editor()->draft().successX(), 7, 0.3f);
  // The fail line follows the course.
  const engine::Json stage = Editor()->draft().ToStage();
  for (const engine::Json& child : stage["children"])
    if (child.value("name", "") == "failLine") {
      // The fail line lies midway between the two: with the start at -1 and the success line at 7
      // its x is 3.
      EXPECT_NEAR(child["position"][0].get<float>(),
                  (Editor()->draft().start().x + Editor()->draft().successX()) / 2, 0.01f);
    }
}

TEST_F(EditorPanelTest, ATestPlayReturnsToTheEditorAfterAPassAndAfterAPause) {
  Tap(Cell(EntryOf("stageObj/buddy")));
  Tap(OnScreen({6, 2}));
  const EditDraft draft = Editor()->draft();
  ASSERT_EQ(draft.pieces().size(), 5u);

  Click(Editor(), "top/test");
  Frames(5);
  EXPECT_EQ(Top(), "stagePanel");
  ASSERT_TRUE(SharedPlay::Current());
  // The test play runs through SharedPlay with the stage the draft writes, not with a stage file.
  EXPECT_EQ(SharedPlay::Current()->stage, draft.ToStage());
  EXPECT_EQ(Stage::allRescueNum(), 1u) << "the draft's buddy is in the stage played";
  // The pause (its button, or the back key) is the way back.
  ASSERT_TRUE(Stage::Pause());
  Frames(2);
  EXPECT_EQ(Top(), "editorPanel");
  // During a test play a pause does not hold the stage: it ends the play and clears SharedPlay.
  EXPECT_FALSE(Stage::paused());
  EXPECT_FALSE(SharedPlay::Current());
  EXPECT_EQ(Editor()->draft(), draft);

  Click(Editor(), "top/test");
  Frames(5);
  // The pass is reported to the stage directly, so the test does not depend on playing it well.
  engine::Scene::Current().FindComponent<Stage>()->OnStagePass(false);
  // passTime is in seconds and is counted at 60 frames each, with 10 to spare: 2 seconds would
  // give 130 frames.
  Frames(static_cast<int>(SettingInForce().passTime * 60) + 10);
  EXPECT_EQ(Top(), "editorPanel");
  EXPECT_EQ(Editor()->draft(), draft);
  EXPECT_FALSE(SharedPlay::Current());
  // Its history came back with it.
  Click(Editor(), "top/undo");
  // The undo takes away the buddy placed before either test play, leaving the four hooks.
  EXPECT_EQ(Editor()->draft().pieces().size(), 4u);
}

TEST_F(EditorPanelTest, ADraftThatIsNoStageIsKeptAndANewOneBegun) {
  const int64_t own = Editor()->draftId();
  ASSERT_NE(own, 0);
  // The body is valid JSON, so the store can read it, but a node named "x" is no piece and the
  // stage has no StageStub.
  const int64_t odd = DraftStore::Save({0, "odd", R"({"children": [{"name": "x"}]})", 0});
  ASSERT_NE(odd, 0);
  // Recording starts just before the reopening, so the tips compared below are those of this
  // opening alone.
  engine::Trace::StartRecording();
  EditorPanel::EditNext(odd);
  Reopen();
  EXPECT_EQ(TraceLines("tip"),
            std::vector<std::string>{
                "tip float That draft cannot be opened: a new one is begun beside it"});
  EXPECT_EQ(Editor()->draft(), EditDraft::Fresh());
  EXPECT_NE(Editor()->draftId(), odd);
  // The draft begun here has an id of its own: it overwrites neither the odd one nor the one open
  // before.
  EXPECT_NE(Editor()->draftId(), own);
  ASSERT_TRUE(DraftStore::Load(odd));
  // The body is compared as text: a draft the editor could not open must not be written back in
  // any changed form.
  EXPECT_EQ(DraftStore::Load(odd)->body, R"({"children": [{"name": "x"}]})");
}

TEST_F(EditorPanelTest, ANewDraftLeavesTheOldOneInTheStore) {
  Tap(Cell(EntryOf("stageObj/spike")));
  Tap(OnScreen({2, -3}));
  const EditDraft old = Editor()->draft();
  // Taken before "top/new", which gives the editor another id.
  const int64_t oldId = Editor()->draftId();
  Click(Editor(), "top/new");
  EXPECT_EQ(Editor()->draft(), EditDraft::Fresh());
  EXPECT_NE(Editor()->draftId(), oldId);
  EXPECT_FALSE(Editor()->palette().armedEntry());
  const std::optional<Draft> kept = DraftStore::Load(oldId);
  ASSERT_TRUE(kept);
  std::string error;
  // If FromStage refused the body, the empty optional would differ from old, so this line covers
  // that failure too.
  EXPECT_EQ(EditDraft::FromStage(engine::Json::parse(kept->body), &error), old);
  // Back to the old one by name.
  EditorPanel::EditNext(oldId);
  Reopen();
  EXPECT_EQ(Editor()->draft(), old);
}

TEST_F(EditorPanelTest, LeftHandedTheBarsAndTheBinAreMirrored) {
  // Measured right-handed, before the option changes. Mirroring turns x into 375 - x, so a centre
  // at 40 goes to 335.
  const glm::vec2 firstCell = Cell(0), bin = Editor()->BinScreenPoint();
  const glm::vec2 home = ButtonPoint("top/home");
  Options::leftHanded(true);
  Reopen();
  EXPECT_NEAR(Cell(0).x, 375 - firstCell.x, 1);
  EXPECT_NEAR(Editor()->BinScreenPoint().x, 375 - bin.x, 1);
  EXPECT_NEAR(ButtonPoint("top/home").x, 375 - home.x, 1);
  // And it works the same: the first entry placed with a tap.
  Tap(Cell(0));
  Tap(OnScreen({2, 1}));
  EXPECT_EQ(Editor()->draft().pieces().size(), 5u);
  // Set back by hand, so that tests run later do not find the option changed.
  Options::leftHanded(false);
}

TEST_F(EditorPanelTest, TheProofRunsWhileTheScreenStaysLiveAndSaysWhyItFailed) {
  EditorPanel::ProveWith(testsupport::GameCommand());
  engine::Trace::StartRecording();
  Click(Editor(), "top/prove");
  engine::Node* bar = Part(Editor(), "proof");
  // The bar is shown as long as the proof runs; the loop below takes its hiding as the end.
  EXPECT_TRUE(bar->activeSelf());
  // Frames go on while it runs; a scroll is worked meanwhile.
  const float scroll = Editor()->course().scrollX();
  Drag(OnScreen({scroll + 2, -2}), OnScreen({scroll - 1, -2}));
  EXPECT_NEAR(Editor()->course().scrollX(), scroll + 3, 0.1f);
  // Share waits for it.
  Click(Editor(), "top/share");
  // Measured by the real clock, because the proof runs beside the game and does not keep to its
  // frames. The short sleep in the loop leaves it processor time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (bar->activeSelf() && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(bar->activeSelf()) << "the proof did not end";
  // Four hooks in a row: a naive player passes them.
  const std::vector<std::string> tips = TraceLines("tip");
  // One tip from the share button pressed during the proof and one with the result.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0], "tip float Proving… wait for it to finish");
  // rfind(prefix, 0) == 0 asks whether the line starts with the prefix; the reason after it is
  // left open.
  EXPECT_EQ(tips[1].rfind("tip float Not proven: ", 0), 0u) << tips[1];
  // Unproven, it is not shared: the reason again.
  Click(Editor(), "top/share");
  EXPECT_EQ(TraceLines("tip").back(), tips[1]);
  // Edited, the proof is of another stage; undone, it is of this one again.
  Tap(Cell(EntryOf("stageObj/hook")));
  Tap(OnScreen({2, 1}));
  Click(Editor(), "top/share");
  EXPECT_EQ(TraceLines("tip").back(), "tip float Prove the stage before sharing it");
  Click(Editor(), "top/undo");
  Click(Editor(), "top/share");
  // A result belongs to the content of the stage. The undo restores the stage that was tried, so
  // its result holds again without another run.
  EXPECT_EQ(TraceLines("tip").back(), tips[1]);
}

// A built-in stage no naive player passes, opened as a draft: proven, and shared as the code
// of the stage as it stands, carrying the proof.
TEST_F(EditorPanelTest, AProvenDraftIsSharedAsTheCodeOfItsStageAndProof) {
  std::ifstream file(testsupport::AssetsDir() / "stages" / "stage82.json");
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const std::optional<EditDraft> stage82 =
      EditDraft::FromStage(engine::Json::parse(text.str()), &error);
  ASSERT_TRUE(stage82) << error;
  Draft draft;
  draft.name = "stage 82";
  draft.body = stage82->ToStage().dump();
  EditorPanel::EditNext(DraftStore::Save(draft));
  Reopen();
  // Makes sure that the editor took up this draft, as one it cannot open would be replaced by a
  // fresh one and the wrong stage proven.
  ASSERT_EQ(Editor()->draft().ToStage().dump(), stage82->ToStage().dump());

  EditorPanel::ProveWith(testsupport::GameCommand());
  engine::Trace::StartRecording();
  Click(Editor(), "top/prove");
  engine::Node* bar = Part(Editor(), "proof");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (bar->activeSelf() && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(bar->activeSelf()) << "the proof did not end";
  // What follows "margin " depends on the proof and is not compared.
  ASSERT_EQ(TraceLines("tip").back().rfind("tip float Proven: margin ", 0), 0u)
      << TraceLines("tip").back();

  // A known text goes in first, so that a code left in the clipboard earlier cannot pass for the
  // one copied now.
  ASSERT_TRUE(engine::SetClipboardText("not this"));
  Click(Editor(), "top/share");
  EXPECT_EQ(TraceLines("tip").back(), "tip float Code copied");
  const std::optional<std::string> copied = engine::ClipboardText();
  ASSERT_TRUE(copied);
  const std::optional<SharedStage> shared = StageCode::Decode(*copied, &error);
  ASSERT_TRUE(shared) << error;
  // Encoding the original stage with the decoded proof must give the copied text itself, which
  // checks stage and proof together.
  EXPECT_EQ(StageCode::Encode(stage82->ToStage(), shared->proof, &error), *copied) << error;
  EXPECT_GE(shared->proof.marginFrames, 2u);
  EXPECT_GT(shared->proof.bestTicks, 60u);
}

TEST_F(EditorPanelTest, AnUnprovenDraftIsNotSharedAndSaysWhy) {
  engine::Trace::StartRecording();
  Click(Editor(), "top/share");
  // The whole list is compared, so there must be this one tip and no other.
  EXPECT_EQ(TraceLines("tip"),
            std::vector<std::string>{"tip float Prove the stage before sharing it"});
}

TEST_F(EditorPanelTest, TheHomePanelMakesAndPlaysACodeFromTheClipboard) {
  Click(Editor(), "top/home");
  ASSERT_EQ(Top(), "mainPanel");
  Click(Panel<MainPanel>(), "buttons/make");
  EXPECT_EQ(Top(), "editorPanel");
  Click(Editor(), "top/home");

  struct Case {
    const char* clipboard;
    const char* tip;
  };
  // The tips are prefixes. Blank text counts as an empty clipboard, while other text is called no
  // stage code and followed by a reason.
  const Case refused[] = {
      {"", "tip float The clipboard holds no stage code"},
      {"  \n", "tip float The clipboard holds no stage code"},
      {"hello there", "tip float Not a stage code: "},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.clipboard);
    engine::SetClipboardText(c.clipboard);
    // Restarted for each case, so that exactly one tip is expected each time.
    engine::Trace::StartRecording();
    Click(Panel<MainPanel>(), "buttons/code");
    EXPECT_EQ(Top(), "mainPanel");
    const std::vector<std::string> tips = TraceLines("tip");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].rfind(c.tip, 0), 0u) << tips[0];
  }

  std::string error;
  const std::optional<std::string> code =
      StageCode::Encode(EditDraft::Fresh().ToStage(), {600, 3}, &error);
  ASSERT_TRUE(code) << error;
  // The line breaks around the code, as copying from a message may add them, must not keep it from
  // being read.
  ASSERT_TRUE(engine::SetClipboardText("\n" + *code + "\n"));
  Click(Panel<MainPanel>(), "buttons/code");
  Frames(3);
  EXPECT_EQ(Top(), "stagePanel");
  ASSERT_TRUE(SharedPlay::Current());
  EXPECT_EQ(SharedPlay::Current()->proof.bestTicks, 600u);
  // Home again, the start button plays the player's own next stage.
  ASSERT_TRUE(Stage::Pause());
  // A code played from the home panel is left through Home after the pause, where a test play goes
  // back to the editor on the pause alone.
  Stage::Home();
  EXPECT_EQ(Top(), "mainPanel");
  EXPECT_FALSE(SharedPlay::Current());
}

}  // namespace
