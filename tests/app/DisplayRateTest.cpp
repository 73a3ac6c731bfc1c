// The game binary on simulated displays: the same tick-stamped presses give the same play,
// tick for tick, at any display rate.
#include <gtest/gtest.h>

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

}  // namespace
