// A hook that gives way, from the shipped template on real Box2D: it lets the hanging hero
// fall free on the step its hold runs out, counted from the first hook in physics steps; the
// hero no longer selects it or hooks it; a restart puts it back and the same play loses it
// on the same frame again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/stage/FallHook.h"
#include "game/stage/Hook.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;
using boottest::TraceLines;

namespace {

// A hook that gives way straight above the start, HOLD seconds after it is hooked.
std::string FallStage(float hold) {
  return R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_buddyRoot": "buddies", "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 0]},
    {"name": "hooks", "children": [{"template": "stageObj/fallHook", "name": "h",
      "position": [0, 3], "overrides": {".": {"FallHook": {"_hold": )" +
         std::to_string(hold) + R"(}}}}]},
    {"name": "buddies", "children": []},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -8]},
    {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})";
}

class FallHookTest : public StageTest {
 protected:
  PlayField& Play(float hold) {
    _assets.Write("stages/stage907.json", FallStage(hold));
    UseSettings(R"({"startStage": 907, "gravity": [0, -9], "ropeShotLen": 0, "showAdDeadNum": 9})");
    _field = std::make_unique<PlayField>();
    _field->Start();
    return *_field;
  }
  Node* HookNode() const { return _field->Piece("hooks/h"); }
  // Hooks after `wait` frames and holds on; the frames from the press until the hook is gone
  // (at most `limit`), or -1.
  int FramesToGiveWay(int wait, int limit) const {
    Frames(wait);
    PlayField::Press();
    EXPECT_EQ(HookNode()->GetComponent<Hook>()->state(), HookState::hooked);
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (!HookNode()->activeSelf()) return frame;
    }
    return -1;
  }

  OverlayAssets _assets;
  std::unique_ptr<PlayField> _field;
};

TEST_F(FallHookTest, GivesWayOnTheStepItsHoldRunsOut) {
  for (const float hold : {0.25f, 1.0f, 1.5f}) {
    SCOPED_TRACE(testing::Message() << "hold " << hold);
    Fresh();
    PlayField& f = Play(hold);
    // Hooked before a frame, it holds for that frame's physics step and hold × 60 in all:
    // it is gone in the update after the last.
    const int steps = static_cast<int>(std::lround(hold * 60));
    EXPECT_EQ(FramesToGiveWay(10, 200), steps + 1);
    EXPECT_TRUE(HookNode()->GetComponent<FallHook>()->gone());
    // The hero lets go on its next frame and falls free; no press hooks the gone hook.
    Frames(1);
    EXPECT_FALSE(f.joint->enabled());
    const float y = f.hero->position().y;
    PlayField::Release();
    PlayField::Press();
    Frames(10);
    EXPECT_FALSE(f.joint->enabled());
    EXPECT_LT(f.hero->position().y, y - 0.1f);
  }
}

TEST_F(FallHookTest, ARestartPutsItBackAndTheSamePlayLosesItOnTheSameFrame) {
  Play(0.5f);
  const int first = FramesToGiveWay(12, 100);
  ASSERT_EQ(first, 31);
  PlayField::Release();
  // Down to the fail line: the attempt begins again with the hook in place.
  for (int frame = 0; frame < 300 && TraceLines("stage fail").empty(); ++frame) Frames(1);
  ASSERT_EQ(TraceLines("stage fail").size(), 1u);
  EXPECT_TRUE(HookNode()->activeSelf());
  EXPECT_FALSE(HookNode()->GetComponent<FallHook>()->gone());
  EXPECT_EQ(FramesToGiveWay(11, 100), first);
  EXPECT_EQ(TraceLines("hook gone").size(), 2u);
}

}  // namespace
