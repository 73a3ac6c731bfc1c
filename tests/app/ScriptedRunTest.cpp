// The vantorel binary playing stages from committed input scripts and with its built-in
// player, read from its trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BinaryRun.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using apptest::Outcome;

std::string Script(const std::string& name) {
  return testsupport::TestData("scripts/" + name).string();
}

class ScriptedRunTest : public apptest::BinaryTest {
 protected:
  // Runs the binary headless with the trace on, on a data folder of its own.
  Outcome Vantorel(const std::string& args) {
    return BinaryTest::Vantorel("--headless --trace --data-dir '" + FreshDataDir() + "' " + args);
  }
};

TEST_F(ScriptedRunTest, PassScriptPassesStageOneWithItsBuddy) {
  const Outcome run = Vantorel("--play 1 --frames 700 --input " + Script("stage1-pass.txt"));
  ASSERT_EQ(run.status, 0);
  const long begin = run.Find("evt", "stageBegin");
  const long load = run.Find("stage", "load 1", begin);
  const long pass = run.Find("stage", "pass 1 ");
  ASSERT_GE(load, 0) << run.out;
  ASSERT_GT(pass, load) << run.out;
  EXPECT_EQ(run.Find("stage", "fail"), -1);
  // The rescue count is set to 0 at the start (one event), then the buddy is rescued.
  EXPECT_EQ(run.Count("evt", "buddyRescue", begin, pass), 2);
  // Passed, every buddy rescued and within the star time.
  EXPECT_EQ(run.lines[static_cast<size_t>(pass)].detail, "pass 1 3");
  EXPECT_GE(run.Find("panel", "open balancePanel", pass), 0);
}

TEST_F(ScriptedRunTest, FailScriptRestartsStageOneWithItsPiecesReset) {
  const Outcome run =
      Vantorel("--play 1 --frames 1100 --input " + Script("stage1-fail-restart.txt"));
  ASSERT_EQ(run.status, 0);
  const long fail = run.Find("stage", "fail 1");
  ASSERT_GE(fail, 0) << run.out;
  const long restart = run.Find("evt", "stageBegin", fail);
  ASSERT_GT(restart, fail);
  // The restart happens in the frame of the failure, and keeps the loaded stage.
  EXPECT_EQ(run.lines[static_cast<size_t>(restart)].frame,
            run.lines[static_cast<size_t>(fail)].frame);
  const long pass = run.Find("stage", "pass 1 ", restart);
  ASSERT_GT(pass, restart) << run.out;
  EXPECT_EQ(run.Count("stage", "load", restart, pass), 0);
  // The retry shows the skip-stage button.
  EXPECT_GE(run.Find("evt", "showStageAD", restart), 0);
  // The buddy rescued before the fall waits again and is rescued again: three stars.
  EXPECT_EQ(run.Count("evt", "buddyRescue", restart, pass), 2);
  EXPECT_EQ(run.lines[static_cast<size_t>(pass)].detail, "pass 1 3");
}

TEST_F(ScriptedRunTest, SameScriptSameTrace) {
  const Outcome first =
      Vantorel("--play 1 --frames 500 --input " + Script("stage1-fail-restart.txt"));
  const Outcome second =
      Vantorel("--play 1 --frames 500 --input " + Script("stage1-fail-restart.txt"));
  ASSERT_EQ(first.status, 0);
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
}

// --play N starts stage N on the first frame, whatever the saved stage; every stage loads.
TEST_F(ScriptedRunTest, PlayStartsEveryStageAtOnce) {
  for (int stage = 1; stage <= 100; ++stage) {
    const Outcome run = Vantorel("--frames 3 --play " + std::to_string(stage));
    ASSERT_EQ(run.status, 0) << stage;
    const long next = run.Find("evt", "nextStage");
    const long load = run.Find("stage", "load " + std::to_string(stage));
    ASSERT_GE(next, 0) << stage;
    EXPECT_EQ(run.lines[static_cast<size_t>(next)].frame, 1) << stage;
    EXPECT_GT(load, next) << stage << "\n" << run.out;
    EXPECT_GE(run.Find("panel", "open stagePanel", load), 0) << stage;
  }
}

// The built-in player searching timings gets through stage 1, replays it until its search
// settles, then leaves the result for the home panel and starts the next stage from there.
TEST_F(ScriptedRunTest, AutoplaySearchPassesStageOneAndGoesOn) {
  const Outcome run = Vantorel("--play 1 --autoplay-search --ads never --frames 30000");
  ASSERT_EQ(run.status, 0);
  const long pass = run.Find("autoplay", "pass 1 ");
  ASSERT_GE(pass, 0) << run.out.substr(0, 2000);
  EXPECT_GE(run.Find("stage", "pass 1 ", pass), 0);
  // Every press went through the touch listeners while play ran: the hero hooked.
  EXPECT_GE(run.Count("autoplay", "press", 0, pass), 2);
  const long done = run.Find("autoplay", "done 1 ");
  ASSERT_GE(done, 0);
  EXPECT_GT(run.Count("stage", "pass 1 ", 0, done), 1) << "the search replays the stage";
  const long home = run.Find("panel", "open mainPanel", done);
  ASSERT_GT(home, done);
  EXPECT_GE(run.Find("stage", "load 2", home), 0);
}

}  // namespace
