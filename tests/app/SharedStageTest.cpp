// Shared stages through the vantorel binary: a built-in stage's code, played with --stage
// from the command line or from a file, is the same stage (the built-in player passes it on
// the same frame with the same stars), its stars are kept under the code's hash and not as
// the hundred stages' progress, and codes that are not sound are refused before the boot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/BinaryRun.h"
#include "tests/support/Sqlite3.h"

namespace {

using apptest::Outcome;

class SharedStageTest : public apptest::BinaryTest {
 protected:
  std::string Export(int stage) {
    const Outcome run = Vantorel("--export-stage " + std::to_string(stage));
    EXPECT_EQ(run.status, 0) << run.err;
    std::string code = run.out;
    while (!code.empty() && code.back() == '\n') code.pop_back();
    EXPECT_EQ(code.find_first_of(" \n"), std::string::npos) << "one line: " << run.out;
    return code;
  }
  Outcome Play(const std::string& what, const std::string& data,
               const std::string& player = "--autoplay") {
    return Vantorel("--headless --trace " + player + " --frames 1100 " + what + " --data-dir '" +
                    data + "'");
  }
};

TEST_F(SharedStageTest, ACodeOfStageTwelvePlaysAsStageTwelve) {
  const std::string code = Export(12);
  EXPECT_LE(code.size(), 800u);
  // The player's own search on both: the built-in stage's demo would play its stored plan.
  const Outcome builtIn = Play("--play 12", FreshDataDir(), "--autoplay-search");
  const long passLine = builtIn.Find("stage", "pass 12 ");
  ASSERT_GE(passLine, 0) << builtIn.out;
  const std::string stars = builtIn.lines[static_cast<size_t>(passLine)].detail.substr(8);
  const long pass = builtIn.FrameOf("stage pass 12 " + stars);
  const std::string file = File("twelve.txt");
  std::ofstream(file) << code << "\n";
  for (const std::string& arg : {code, file}) {
    SCOPED_TRACE(arg);
    const std::string data = FreshDataDir();
    const Outcome shared = Play("--stage " + arg, data, "--autoplay-search");
    ASSERT_EQ(shared.status, 0) << shared.err;
    const long load = shared.Find("stage", "load shared ");
    ASSERT_GE(load, 0) << shared.out;
    const std::string hash = shared.lines[static_cast<size_t>(load)].detail.substr(12);
    EXPECT_EQ(shared.FrameOf("stage pass shared " + hash + " " + stars), pass) << shared.out;
    const std::string db = data + "/prefs.sqlite";
    EXPECT_EQ(testsupport::Sqlite3(
                  db, "SELECT int_value FROM prefs WHERE key = 'sharedStar." + hash + "'"),
              stars);
    EXPECT_EQ(testsupport::Sqlite3(db, "SELECT count(*) FROM prefs WHERE key LIKE 'stageStar%'"),
              "0");
  }
}

// A shared stage's best run is its own: exported with its code, it replays on that code alone.
TEST_F(SharedStageTest, ARunOfASharedStageReplaysOnItsCode) {
  const std::string code = Export(12), other = Export(3);
  const std::string data = FreshDataDir();
  ASSERT_EQ(Play("--stage " + code, data).status, 0);
  const Outcome exported =
      Vantorel("--stage " + code + " --export-run 1 --data-dir '" + data + "'");
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::string run = exported.out;
  while (!run.empty() && run.back() == '\n') run.pop_back();
  EXPECT_EQ(Vantorel("--export-run 12 --data-dir '" + data + "'").status, 1)
      << "stage 12 has no run of its own";
  const Outcome replay = Vantorel("--headless --trace --stage " + code + " --replay " + run +
                                  " --data-dir '" + data + "'");
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_GE(replay.Find("replay", "0 "), 0) << replay.out;
  const struct {
    const char* name;
    std::string args;
    const char* reason;
  } cases[] = {
      {"withoutItsCode", "--replay " + run, "give its stage code with --stage"},
      {"onAnotherCode", "--stage " + other + " --replay " + run, "another shared stage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome bad = Vantorel("--headless --trace " + c.args + " --data-dir '" + data + "'");
    EXPECT_EQ(bad.status, 2);
    ASSERT_EQ(bad.errLines.size(), 1u) << bad.err;
    EXPECT_NE(bad.errLines[0].find(c.reason), std::string::npos) << bad.errLines[0];
  }
}

// Stage 12's hooks come at a steady beat: a player tapping to it passes, so it is no proof.
TEST_F(SharedStageTest, AStageATapToABeatPassesIsNotProven) {
  const Outcome proof = Vantorel("--prove-stage " + Export(12));
  EXPECT_EQ(proof.status, 3) << proof.err;
  EXPECT_EQ(proof.out.rfind("not proven: passed by a tap every ", 0), 0u) << proof.out;
}

TEST_F(SharedStageTest, CodesThatAreNotSoundAreRefusedWithOneLine) {
  const std::string code = Export(12);
  ASSERT_GT(code.size(), 40u);
  std::string changed = code;
  changed[30] = changed[30] == 'A' ? 'B' : 'A';
  const std::string longFile = File("long.txt");
  std::ofstream(longFile) << std::string(100000, 'A');
  const struct {
    const char* name;
    std::string args;
    const char* reason;
  } cases[] = {
      {"damaged", "--stage " + changed, "checksum"},
      {"cutShort", "--stage " + code.substr(0, code.size() - 7), "code"},
      {"notACode", "--stage 'hello, world'", "letter 6"},
      {"missingFile", "--stage no/such/stage.txt", "no such file"},
      {"hugeFile", "--stage '" + longFile + "'", "too long"},
      {"withPlay", "--stage " + code + " --play 2", "--stage"},
      {"noSuchBuiltIn", "--export-stage 101", "no such stage"},
      {"proofOfADamagedCode", "--prove-stage " + changed, "checksum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run =
        Vantorel("--headless --trace " + c.args + " --data-dir '" + File("d") + "'");
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.errLines.size(), 1u) << run.err;
    EXPECT_NE(run.errLines[0].find(c.reason), std::string::npos) << run.errLines[0];
    EXPECT_EQ(run.Find("stage", "load"), -1) << "nothing was played";
  }
}

}  // namespace
