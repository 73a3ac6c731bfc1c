// Spikes from the shipped template on real Box2D: the hero touching them loses the attempt,
// hooked or free, on the frame after the touch; a spike off its path changes nothing; after
// the restart the same play meets the spike on the same frame again.
#include <gtest/gtest.h>

#include <string>

#include "game/stage/Spike.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;
using boottest::TraceLines;

namespace {

// The hero starts at (0, 2); one hook (HOOK) and one spike (SPIKE); both lines far away.
std::string SpikeStage(const std::string& hook, const std::string& spike) {
  return R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_buddyRoot": "buddies", "_pieceRoot": "pieces", "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 2]},
    {"name": "hooks", "children": [{"template": "stageObj/hook", "name": "h", "position": )" +
         hook + R"(}]},
    {"name": "buddies", "children": []},
    {"name": "pieces", "children": [{"template": "stageObj/spike", "name": "x", "position": )" +
         spike + R"(}]},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -50]},
    {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})";
}

class SpikeTest : public StageTest {
 protected:
  PlayField& Play(const std::string& hook, const std::string& spike) {
    _assets.Write("stages/stage906.json", SpikeStage(hook, spike));
    UseSettings(R"({"startStage": 906, "gravity": [0, -9], "ropeShotLen": 0, "showAdDeadNum": 9})");
    _field = std::make_unique<PlayField>();
    _field->Start();
    return *_field;
  }
  // Frames until the attempt is lost, at most `limit`; the count, or -1.
  static int FramesToFail(int limit, int pressAt) {
    const size_t before = TraceLines("stage fail").size();
    for (int frame = 0; frame < limit; ++frame) {
      if (frame == pressAt) PlayField::Press();
      Frames(1);
      if (TraceLines("stage fail").size() > before) return frame;
    }
    return -1;
  }

  OverlayAssets _assets;
  std::unique_ptr<PlayField> _field;
};

TEST_F(SpikeTest, TouchingItLosesTheAttemptHookedOrFree) {
  const struct {
    const char* what;
    const char* hook;  // far away unless the hero swings from it
    const char* spike;
    int pressAt;  // -1: never hooks
    bool lost;
  } cases[] = {
      {"falling free onto it", "[40, 40]", "[0, 0]", -1, true},
      // From (0, 2) on a rope of 2 round (-2, 2): the lowest point of the swing is (-2, 0).
      {"swinging through it on the rope", "[-2, 2]", "[-2, 0]", 1, true},
      {"passing beside it", "[40, 40]", "[3, 0]", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Trace::StartRecording();
    PlayField& f = Play(c.hook, c.spike);
    ASSERT_TRUE(f.Piece("pieces/x")->GetComponent<Spike>());
    const int lost = FramesToFail(45, c.pressAt);
    EXPECT_EQ(lost >= 0, c.lost);
    EXPECT_EQ(TraceLines("role hit").size(), c.lost ? 1u : 0u);
    if (!c.lost || c.pressAt >= 0) continue;
    // Back at the start for the next attempt, which meets the spike on the same step: one
    // frame sooner, as the restart's own frame played its first step.
    EXPECT_NEAR(glm::distance(f.hero->position(), glm::vec3(0, 2, 0)), 0, 0.3f);
    EXPECT_EQ(FramesToFail(45, -1), lost - 1) << "the same play again";
    EXPECT_EQ(TraceLines("role hit").size(), 2u);
  }
}

}  // namespace
