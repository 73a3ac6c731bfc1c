// The game binary on simulated displays: the same tick-stamped presses give the same play,
// tick for tick, at any display rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BinaryRun.h"
#include "tests/support/TestPaths.h"

namespace {

using apptest::Outcome;

class DisplayRateTest : public apptest::BinaryTest {
 protected:
  Outcome Vantorel(const std::string& args) {
    return BinaryTest::Vantorel("--headless --trace --ads never --data-dir '" + FreshDataDir() +
                                "' " + args);
  }
};

// The trace lines of ticks 1 to `ticks`, as the runs print them.
std::vector<std::string> UpTo(const Outcome& run, long ticks) {
  std::vector<std::string> lines;
  for (const apptest::TraceLine& l : run.lines)
    if (l.frame <= ticks) lines.push_back(std::to_string(l.frame) + " " + l.kind + " " + l.detail);
  return lines;
}

// Stage 1 played from the committed pass script (its lines are ticks): the one-tick-a-frame
// run is the reference; 30 Hz runs two ticks a frame, 90 to 144 Hz some frames none.
TEST_F(DisplayRateTest, SamePressesSameTraceAtEveryDisplayRate) {
  constexpr long kTicks = 700;
  const std::string script = testsupport::TestData("scripts/stage1-pass.txt").string();
  const Outcome reference =
      Vantorel("--play 1 --input " + script + " --frames " + std::to_string(kTicks));
  ASSERT_EQ(reference.status, 0);
  const std::vector<std::string> want = UpTo(reference, kTicks);
  ASSERT_GE(reference.Find("stage", "pass 1 "), 0) << reference.out;
  ASSERT_GE(reference.Count("state", ""), 10);
  for (int hz : {30, 60, 90, 120, 144}) {
    SCOPED_TRACE(hz);
    // A few frames more than the ticks need, for the frames that run none.
    const long frames = kTicks * hz / 60 + 4;
    const Outcome run = Vantorel("--play 1 --input " + script + " --display-hz " +
                                 std::to_string(hz) + " --frames " + std::to_string(frames));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(UpTo(run, kTicks), want);
  }
}

// Stage 1 replaced by one of pieces that keep time: a hook that gives way half a second after
// it is hooked, a moving board under it and spikes below. The same presses make the same
// trace at every display rate, the hook's fall, the hits and the state hashes (which cover
// the moving board's body) included: the pieces count physics steps, not frame time.
TEST_F(DisplayRateTest, PiecesThatKeepTimePlayTheSameAtEveryDisplayRate) {
  namespace fs = std::filesystem;
  const fs::path assets = File("assets");
  fs::create_directories(assets / "stages");
  for (const auto& entry : fs::directory_iterator(testsupport::AssetsDir()))
    if (entry.path().filename() != "stages")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(testsupport::AssetsDir() / "stages"))
    if (entry.path().filename() != "stage1.json")
      fs::create_symlink(entry.path(), assets / "stages" / entry.path().filename());
  std::ofstream(assets / "stages/stage1.json") << R"({
  "name": "stage1", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_boardRoot": "boards", "_buddyRoot": "buddies", "_pieceRoot": "pieces", "_failLine": "fail",
    "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 2]},
    {"name": "hooks", "children": [{"template": "stageObj/fallHook", "name": "hook1",
      "position": [1.5, 4], "overrides": {".": {"FallHook": {"_hold": 0.5}}}}]},
    {"name": "boards", "children": [{"template": "stageObj/boardMove", "name": "mover1",
      "position": [0, -2], "overrides": {".": {"Shuttle": {"_travel": 2, "_period": 3}}}}]},
    {"name": "buddies", "children": []},
    {"name": "pieces", "children": [{"template": "stageObj/spike", "name": "spike1",
      "position": [0, -4.5], "scale": [5, 1]}]},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -8]},
    {"template": "stageObj/succLine", "name": "succ", "position": [40, 0]}]})";
  const std::string script = File("presses.txt");
  std::ofstream(script) << "10 down 187 400\n200 up\n260 down 187 400\n320 up\n";
  constexpr long kTicks = 600;
  const std::string args = "--assets '" + assets.string() + "' --play 1 --input '" + script + "'";
  const Outcome reference = Vantorel(args + " --frames " + std::to_string(kTicks));
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::vector<std::string> want = UpTo(reference, kTicks);
  ASSERT_GE(reference.Find("hook", "gone hook1"), 0) << reference.out;
  ASSERT_GE(reference.Find("role", "hit"), 0) << reference.out;
  for (int hz : {30, 144}) {
    SCOPED_TRACE(hz);
    const long frames = kTicks * hz / 60 + 4;
    const Outcome run = Vantorel(args + " --display-hz " + std::to_string(hz) + " --frames " +
                                 std::to_string(frames));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(UpTo(run, kTicks), want);
  }
}

}  // namespace
