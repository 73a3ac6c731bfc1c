// The editor's model and its history: a table of edits, each checked with its undo and redo;
// edits the play field refuses; and every built-in stage read into a draft and written out
// again is the same stage, to the bit of its stage code.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/editor/EditDraft.h"
#include "game/editor/EditHistory.h"
#include "game/share/StageCode.h"
#include "tests/support/TestPaths.h"

namespace game {
namespace {

using engine::Json;

// Encodes a stage with an empty proof, so that two stages can be compared as text. A failure is
// reported here and gives "", and the calling test goes on.
std::string CodeOf(const Json& stage) {
  std::string error;
  const std::optional<std::string> code = StageCode::Encode(stage, {}, &error);
  EXPECT_TRUE(code) << error;
  return code.value_or("");
}

TEST(EditDraftTest, EachEditIsOneStepOfUndoAndRedo) {
  // The edit tells whether it was accepted; check then looks at the edited draft.
  struct Case {
    const char* name;
    std::function<bool(EditDraft&)> edit;
    std::function<void(const EditDraft&)> check;
  };
  // Each case starts from Fresh(), whose four pieces have the indices 0 to 3. Positions go to the
  // nearest quarter unit, and a turn of 363 degrees is 3 past a full turn, which the steps of 5
  // make 5.
  const std::vector<Case> cases = {
      {"add a board, snapped to the grid",
       [](EditDraft& d) {
         // The new piece goes to the end, hence index 4. -1.13 is 4.52 quarters below zero,
         // rounded to 5, which gives -1.25; 3.1 becomes 3.
         return d.Add("stageObj/board", {3.1f, -1.13f}) == 4;
       },
       [](const EditDraft& d) {
         EXPECT_EQ(d.pieces().back().tpl, "stageObj/board");
         EXPECT_EQ(d.pieces().back().pos, glm::vec2(3, -1.25f));
       }},
      {"move a hook",
       [](EditDraft& d) {
         // 5.3 is 21.2 quarters; 21 of them make 5.25.
         return d.Move(1, {5.3f, 2.0f});
       },
       [](const EditDraft& d) { EXPECT_EQ(d.pieces()[1].pos, glm::vec2(5.25f, 2)); }},
      {"remove a hook", [](EditDraft& d) { return d.Remove(0); },
       [](const EditDraft& d) {
         ASSERT_EQ(d.pieces().size(), 3u);
         // The pieces behind the removed one move up, so the hook that was at index 1 is now at 0.
         // An index kept across a Remove may mean another piece.
         EXPECT_EQ(d.pieces()[0].pos, glm::vec2(4, 4.5f));
       }},
      {"turn, on steps of 5 degrees, kept within a half turn",
       [](EditDraft& d) { return d.Turn(2, 363); },
       [](const EditDraft& d) { EXPECT_EQ(d.pieces()[2].turn, 5); }},
      {"lengthen, kept within its range", [](EditDraft& d) { return d.Lengthen(3, 99); },
       [](const EditDraft& d) { EXPECT_EQ(d.pieces()[3].length, EditDraft::kMaxLength); }},
      {"slide a slide hook farther, upwards",
       [](EditDraft& d) {
         // Slide relies on the index that Add has just returned. The asked travel of 2.1 at 92
         // degrees is kept as 2 at 90.
         return d.Add("stageObj/slideHook", {2, 0}) == 4 && d.Slide(4, 2.1f, 92);
       },
       [](const EditDraft& d) {
         EXPECT_EQ(EditDraft::Travel(d.pieces()[4]), 2);
         EXPECT_EQ(EditDraft::TravelAngle(d.pieces()[4]), 90);
         EXPECT_FALSE(EditDraft::Slides(d.pieces()[0].tpl));
       }},
      {"move the start",
       [](EditDraft& d) {
         return d.MoveStart({-1.1f, 1});
       },
       [](const EditDraft& d) { EXPECT_EQ(d.start(), glm::vec2(-1, 1)); }},
      {"move the success line", [](EditDraft& d) { return d.MoveSuccess(20.2f); },
       [](const EditDraft& d) { EXPECT_EQ(d.successX(), 20.25f); }},
      {"move the fail line", [](EditDraft& d) { return d.MoveFail(-6); },
       [](const EditDraft& d) { EXPECT_EQ(d.failY(), -6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditDraft draft = EditDraft::Fresh();
    EditHistory history;
    // The history needs the draft as it stood before the first edit, to have something to undo to.
    history.Reset(draft);
    const EditDraft before = draft;
    ASSERT_TRUE(c.edit(draft));
    c.check(draft);
    // Edits change the draft directly and the history learns of them only here. The slide case
    // makes two edits before this one Commit, and a single Undo must take back both.
    history.Commit(draft);
    const EditDraft after = draft;
    ASSERT_TRUE(history.Undo(draft));
    EXPECT_EQ(draft, before);
    // The step just undone was the only one; a refused Undo reports false.
    EXPECT_FALSE(history.Undo(draft));
    ASSERT_TRUE(history.Redo(draft));
    EXPECT_EQ(draft, after);
    EXPECT_FALSE(history.Redo(draft));
    // Every edited draft is a stage a code can carry.
    CodeOf(draft.ToStage());
  }
}

TEST(EditDraftTest, AnEditAfterAnUndoDropsTheRedo) {
  EditDraft draft = EditDraft::Fresh();
  EditHistory history;
  history.Reset(draft);
  draft.Remove(0);
  history.Commit(draft);
  // The same draft again is no step.
  history.Commit(draft);
  ASSERT_TRUE(history.Undo(draft));
  // Two Commits were made but one Undo reaches the beginning, so the repeated one added nothing.
  EXPECT_FALSE(history.canUndo());
  draft.Remove(3);
  history.Commit(draft);
  // The new Commit replaces the step that was undone, so there is nothing left to redo.
  EXPECT_FALSE(history.canRedo());
  ASSERT_TRUE(history.Undo(draft));
  // Undoing the second edit leads back to the fresh draft and not to the dropped first edit.
  EXPECT_EQ(draft, EditDraft::Fresh());
}

TEST(EditDraftTest, EditsOffTheFieldOrOntoAnotherPieceAreRefused) {
  struct Case {
    const char* name;
    std::function<bool(EditDraft&)> edit;
  };
  // Add returns an index, negative when refused, so ">= 0" turns it into the same yes or no that
  // the other edits give.
  const std::vector<Case> cases = {
      {"a piece above the play field",
       [](EditDraft& d) {
         return d.Add("stageObj/hook", {2, 7.5f}) >= 0;
       }},
      {"a piece far past the success line",
       [](EditDraft& d) {
         return d.Add("stageObj/hook", {30, 0}) >= 0;
       }},
      {"a piece of no kind",
       [](EditDraft& d) {
         return d.Add("stageObj/role", {2, 0}) >= 0;
       }},
      {"a piece onto another",
       [](EditDraft& d) {
         // 4.05 snaps to 4, exactly where a hook already stands. The place is judged after
         // snapping, and a piece of another kind counts as well.
         return d.Add("stageObj/board", {4.05f, 4.5f}) >= 0;
       }},
      {"a hook moved onto another",
       [](EditDraft& d) {
         return d.Move(0, {4, 4.5f});
       }},
      {"a piece that is not there",
       [](EditDraft& d) {
         return d.Move(9, {1, 1});
       }},
      {"a hook moved nowhere",
       [](EditDraft& d) {
         // 0.1 snaps back to 0, so the hook would stay where it is; an edit that changes nothing
         // is reported as refused.
         return d.Move(0, {0.1f, 4.5f});
       }},
      {"the success line behind the start", [](EditDraft& d) { return d.MoveSuccess(-3); }},
      {"the start past the success line",
       [](EditDraft& d) {
         return d.MoveStart({13, 0});
       }},
      {"a length of NaN", [](EditDraft& d) { return d.Lengthen(0, std::nanf("")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditDraft draft = EditDraft::Fresh();
    EXPECT_FALSE(c.edit(draft));
    // A refusal must also leave the draft untouched, not only return false.
    EXPECT_EQ(draft, EditDraft::Fresh());
  }
}

TEST(EditDraftTest, EveryBuiltInStageComesBackAsTheSameStage) {
  int stages = 0;
  // Stages are counted from 1 up to the first number without a file, so a gap in the numbering
  // would end the test early.
  for (int n = 1; std::filesystem::exists(testsupport::AssetsDir() /
                                          ("stages/stage" + std::to_string(n) + ".json"));
       ++n) {
    SCOPED_TRACE(n);
    auto tpl = engine::Resources::Load<engine::Template>("stages/stage" + std::to_string(n));
    ASSERT_TRUE(tpl);
    std::string error;
    const std::optional<EditDraft> draft = EditDraft::FromStage(tpl->json(), &error);
    ASSERT_TRUE(draft) << error;
    // Compared as codes and not as JSON, because the draft writes its groups in an order of its
    // own.
    EXPECT_EQ(CodeOf(draft->ToStage()), CodeOf(tpl->json()));
    // Read again (its groups now in the editor's order), it writes the same text.
    const std::optional<EditDraft> again = EditDraft::FromStage(draft->ToStage(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToStage(), draft->ToStage());
    ++stages;
  }
  // Keeps the test from passing when the assets directory is wrong and the loop never ran.
  EXPECT_GT(stages, 0);
}

TEST(EditDraftTest, AStageTheEditorCannotPlaceIsRefusedWithItsReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Reasons are compared whole, so their wording and figures count. "hooks/1" and "piece 2" are
  // counted from 1, and a start at -9000 with a success line at 9000 gives the 18000.00 units
  // named.
  const Case cases[] = {
      {R"([1, 2])", "the draft is no stage"},
      {R"({"children": []})", "the stage has no StageStub"},
      {R"({"components": [{"type": "StageStub", "_startPos": "s", "_succLine": "e"}],
           "children": [{"name": "s", "position": [0, 0]}]})",
       "the stage lacks its start or success line"},
      {R"({"components": [{"type": "StageStub", "_startPos": "s", "_succLine": "e"}],
           "children": [{"name": "s", "position": [0, 0]}, {"name": "e", "position": [9, 0]},
                        {"name": "hooks", "children": [{"template": "stageObj/role", "position": [1, 1]}]}]})",
       "hooks/1: \"stageObj/role\" is no kind of piece"},
      {R"({"components": [{"type": "StageStub", "_startPos": "s", "_succLine": "e"}],
           "children": [{"name": "s", "position": [0, "x"]}]})",
       "the start has no position"},
      {R"({"components": [{"type": "StageStub"}], "children": [{"name": "odd"}]})",
       "node \"odd\" is no piece the editor can place"},
      {R"({"components": [{"type": "StageStub", "_startPos": "s", "_succLine": "e"}],
           "children": [{"name": "s", "position": [-9000, 0]}, {"name": "e", "position": [9000, 0]}]})",
       "the course is 18000.00 units long, longer than a stage may be (at most 500)"},
      {R"({"components": [{"type": "StageStub", "_startPos": "s", "_succLine": "e"}],
           "children": [{"name": "s", "position": [5, 0]}, {"name": "e", "position": [1, 0]}]})",
       "the success line lies before the start"},
      {R"({"components": [{"type": "StageStub", "_startPos": "s", "_succLine": "e"}],
           "children": [{"name": "s", "position": [0, 0]}, {"name": "e", "position": [9, 0]},
                        {"name": "hooks", "children": [{"template": "stageObj/hook", "position": [1, 1]},
                                                       {"template": "stageObj/hook", "position": [1, 9]}]}]})",
       "piece 2 lies outside the course"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Each text is well-formed JSON, so the refusal comes from FromStage and not from the parser.
    EXPECT_FALSE(EditDraft::FromStage(Json::parse(c.json), &error)) << c.json;
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace game
