// Recorded runs through the vantorel binary: a pass recorded in one process, exported as a
// run code and replayed in another, plays the same attempt tick for tick; codes that do not
// fit this game are refused before it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/BinaryRun.h"
#include "tests/support/Sqlite3.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using apptest::Outcome;
using apptest::TraceLine;

class RunReplayTest : public apptest::BinaryTest {
 protected:
  // Stage 1 passed by its committed script on a data folder of its own; its code.
  std::string RecordStageOne() {
    _data = FreshDataDir();
    _recorded =
        Vantorel("--headless --trace --play 1 --frames 700 --data-dir '" + _data + "' --input '" +
                 testsupport::TestData("scripts/stage1-pass.txt").string() + "'");
    EXPECT_EQ(_recorded.status, 0) << _recorded.err;
    EXPECT_GE(_recorded.Find("stage", "pass 1 3"), 0) << _recorded.out;
    const Outcome exported = Vantorel("--export-run 1 --data-dir '" + _data + "'");
    EXPECT_EQ(exported.status, 0) << exported.err;
    std::string code = exported.out;
    while (!code.empty() && code.back() == '\n') code.pop_back();
    EXPECT_EQ(code.find_first_of(" \n"), std::string::npos) << "one line: " << exported.out;
    return code;
  }

  // The lines of an attempt, from its stage begin to its pass, frames counted from the begin.
  static std::vector<std::string> Attempt(const Outcome& run) {
    std::vector<std::string> lines;
    const long begin = run.Find("evt", "stageBegin");
    const long pass = run.Find("evt", "stagePass", begin);
    if (begin < 0 || pass < 0) return lines;
    const long first = run.lines[static_cast<size_t>(begin)].frame;
    for (long i = begin; i <= pass; ++i) {
      const TraceLine& l = run.lines[static_cast<size_t>(i)];
      lines.push_back(std::to_string(l.frame - first) + " " + l.kind + " " + l.detail);
    }
    return lines;
  }

  std::string _data;
  Outcome _recorded;
};

TEST_F(RunReplayTest, ReplayInAnotherProcessPlaysTheRecordedAttempt) {
  const std::string code = RecordStageOne();
  ASSERT_FALSE(code.empty());
  EXPECT_LT(code.size(), 200u);
  const std::string storeBefore =
      testsupport::Sqlite3(_data + "/prefs.sqlite", "select * from prefs; select * from runs");

  const Outcome replay =
      Vantorel("--headless --trace --replay " + code + " --data-dir '" + _data + "'");
  ASSERT_EQ(replay.status, 0) << replay.err;
  const std::vector<std::string> recorded = Attempt(_recorded);
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(Attempt(replay), recorded);

  // It ends with the result as the game counted it: the stars, and the whole seconds.
  ASSERT_FALSE(replay.lines.empty());
  const TraceLine& last = replay.lines.back();
  const long begin = _recorded.FrameOf("evt stageBegin", 0);
  const long pass = _recorded.FrameOf("evt stagePass", 0);
  const int seconds = static_cast<int>(std::floor((pass - begin) / 60.0));
  EXPECT_EQ(last.kind + " " + last.detail, "replay 1 3 " + std::to_string(seconds));
  // Somebody's run plays without changing the player's progress or runs.
  EXPECT_EQ(
      testsupport::Sqlite3(_data + "/prefs.sqlite", "select * from prefs; select * from runs"),
      storeBefore);

  // The same from a file holding the code, as a friend sends it.
  const std::string file = File("run.txt");
  std::ofstream(file) << code << "\n";
  // A --fixed-dt written as 1/60 s plays it in its own ticks.
  const Outcome fromFile = Vantorel("--headless --trace --fixed-dt 0.0166667 --replay '" + file +
                                    "' --data-dir '" + FreshDataDir() + "'");
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(Attempt(fromFile), recorded);
}

// In a window, a replay steps one tick a frame at the display's pace, so it plays the same
// attempt, and ends a moment after the pass. (Named as the real-window tests are, which
// make arm64-test runs one at a time.)
class WindowReplayTest : public RunReplayTest {};

TEST_F(WindowReplayTest, PlaysTheRecordedAttemptInAWindowToo) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const std::string code = RecordStageOne();
  ASSERT_FALSE(code.empty());
  const std::string bin = _bin;
  _bin = "SDL_VIDEODRIVER=x11 xvfb-run -a " + bin;
  const Outcome window = Vantorel("--trace --replay " + code + " --data-dir '" + _data + "'");
  _bin = bin;
  ASSERT_EQ(window.status, 0) << window.err;
  EXPECT_EQ(Attempt(window), Attempt(_recorded));
  ASSERT_FALSE(window.lines.empty());
  EXPECT_EQ(window.lines.back().kind, "replay");
  EXPECT_EQ(window.lines.back().detail.rfind("1 3 ", 0), 0u) << window.lines.back().detail;
}

// A copy of the assets (links to the real ones) whose `file` is another version.
fs::path AssetsWithChanged(const fs::path& root, const fs::path& file) {
  const fs::path real = testsupport::AssetsDir();
  for (const auto& entry : fs::recursive_directory_iterator(real)) {
    const fs::path to = root / fs::relative(entry.path(), real);
    if (entry.is_directory()) {
      fs::create_directories(to);
    } else if (entry.path() != real / file) {
      fs::create_symlink(entry.path(), to);
    }
  }
  std::ifstream in(real / file);
  std::ofstream(root / file) << in.rdbuf() << "\n";
  return root;
}

TEST_F(RunReplayTest, CodesThatDoNotFitThisGameAreRefusedWithOneLine) {
  const std::string code = RecordStageOne();
  ASSERT_GT(code.size(), 20u);
  std::string changed = code;
  changed[10] = changed[10] == 'A' ? 'B' : 'A';
  const std::string other = AssetsWithChanged(File("assets"), "stages/stage1.json").string();
  const std::string hook = AssetsWithChanged(File("hook"), "stageObj/hook.json").string();
  const std::string material = AssetsWithChanged(File("mat"), "physicsMat/board.json").string();
  struct Case {
    const char* name;
    std::string args;
    const char* reason;
  };
  const Case cases[] = {
      {"damaged", "--replay " + changed, "checksum"},
      {"cutShort", "--replay " + code.substr(0, code.size() - 6), "code"},
      {"notACode", "--replay 'hello, world'", "letter 6"},
      {"missingFile", "--replay no/such/run.txt", "no such file"},
      {"anotherStageVersion", "--replay " + code + " --assets '" + other + "'",
       "another version of stage 1"},
      {"anotherHook", "--replay " + code + " --assets '" + hook + "'",
       "another version of stage 1"},
      {"anotherMaterial", "--replay " + code + " --assets '" + material + "'",
       "another version of stage 1"},
      {"anotherTick", "--replay " + code + " --fixed-dt 0.0333", "its own ticks of 1/60 s"},
      {"nothing", "--replay ''", "--replay: expected a value"},
      {"aSpecialFile", "--replay /dev/null", "/dev/null: a special file"},
      {"aFolder", "--replay '" + _dir.string() + "'", "a folder, not a file"},
      {"otherSettings", "--replay " + code + " --setting hookForce=90", "other play settings"},
      {"withPlay", "--replay " + code + " --play 2", "--replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Vantorel("--headless --trace " + c.args + " --data-dir '" + _data + "'");
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.errLines.size(), 1u) << run.err;
    EXPECT_NE(run.errLines[0].find(c.reason), std::string::npos) << run.errLines[0];
    EXPECT_EQ(run.Find("stage", "load"), -1) << "nothing was played";
  }
}

// Runs are played back in ticks of 1/60 s, so an attempt made in other ticks is not one.
TEST_F(RunReplayTest, AnAttemptInOtherTicksIsNotRecorded) {
  const std::string data = FreshDataDir();
  const Outcome played = Vantorel(
      "--headless --trace --play 1 --autoplay --ads never --frames 700 --fixed-dt 0.02 "
      "--data-dir '" +
      data + "'");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_GE(played.Find("stage", "pass 1"), 0) << played.out;
  const Outcome exported = Vantorel("--export-run 1 --data-dir '" + data + "'");
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.out, "");
}

TEST_F(RunReplayTest, ExportOfAStageWithoutARunOrOfNoStageSaysSo) {
  const std::string data = FreshDataDir();
  const Outcome none = Vantorel("--export-run 2 --data-dir '" + data + "'");
  EXPECT_EQ(none.status, 1);
  ASSERT_EQ(none.errLines.size(), 1u) << none.err;
  EXPECT_NE(none.errLines[0].find("no run of stage 2"), std::string::npos);
  EXPECT_TRUE(none.out.empty());
  for (const char* stage : {"0", "999"}) {
    const Outcome bad =
        Vantorel(std::string("--export-run ") + stage + " --data-dir '" + data + "'");
    EXPECT_EQ(bad.status, 2) << stage;
    ASSERT_EQ(bad.errLines.size(), 1u) << bad.err;
    EXPECT_NE(bad.errLines[0].find("no such stage"), std::string::npos) << bad.errLines[0];
  }
  EXPECT_FALSE(fs::exists(data + "/prefs.sqlite")) << "an export writes nothing";
}

}  // namespace
