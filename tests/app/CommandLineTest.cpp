// The vantorel binary given command lines as a hostile or careless user types them: empty
// values, numbers in other notations, huge values, data folders that are no place for the
// progress; and a clean run that says nothing on stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BinaryRun.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using apptest::Outcome;

class CommandLineTest : public apptest::BinaryTest {
 protected:
  // `vantorel --headless ARGS`, on a data folder of its own unless ARGS names one.
  Outcome Headless(const std::string& args) {
    const bool ownDir = args.find("--data-dir") != std::string::npos;
    return Vantorel("--headless " + args + (ownDir ? "" : " --data-dir '" + Made("data") + "'"));
  }
  // A folder in the case's folder, made.
  std::string Made(const std::string& name) {
    fs::create_directories(File(name));
    return File(name);
  }
  static void ExpectRefused(const Outcome& run, const std::string& says) {
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.errLines.size(), 1u) << run.err;
    EXPECT_NE(run.errLines[0].find(says), std::string::npos) << run.errLines[0];
    EXPECT_EQ(run.out, "") << "nothing ran";
  }
};

TEST_F(CommandLineTest, EmptyValuesAndNumbersInOtherNotationsAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"--window ''", "--window: expected a value, got an empty one"},
      {"--data-dir ''", "--data-dir: expected a value, got an empty one"},
      {"--host-classpath ''", "--host-classpath: expected a value, got an empty one"},
      {"--replay ''", "--replay: expected a value, got an empty one"},
      {"--frames 0x10", "--frames: expected a whole number from 1 to 1099511627776, got \"0x10\""},
      {"--frames +5", "--frames: expected a whole number"},
      {"--frames 1e3", "--frames: expected a whole number"},
      {"--frames ' 5'", "--frames: expected a whole number"},
      {"--display-hz 0x3c", "--display-hz: expected a whole number from 1 to 1000"},
      {"--play +1", "--play: expected a whole number"},
      {"--export-run 0x1", "--export-run: expected a whole number"},
      {"--seed 0x10", "--seed: expected a whole number"},
      {"--window 1e3x200", "--window: expected WxH"},
      {"--window 300x+200", "--window: expected WxH"},
      {"--window 99x200", "--window: expected WxH, each a whole number from 100 to 8192"},
      {"--fixed-dt +0.01", "--fixed-dt: expected seconds"},
      {"--fixed-dt 1e-2", "--fixed-dt: expected seconds"},
      {"--fixed-dt 0.01.5", "--fixed-dt: expected seconds"},
      {"--screenshot '" + File("s.png") + "@0x5'", "--screenshot: expected FILE or FILE@FRAME"},
      {"--lang fr", "--lang: expected one of eng, cn, got \"fr\""},
  };
  for (const auto& [args, says] : cases) {
    SCOPED_TRACE(args);
    const bool frames = args.rfind("--frames", 0) == 0;
    ExpectRefused(Headless((frames ? "" : "--frames 2 ") + args), says);
  }
  // The same numbers in plain decimal are taken.
  const Outcome plain = Headless("--frames 010 --seed 16 --window 300x200 --fixed-dt .02");
  EXPECT_EQ(plain.status, 0) << plain.err;
}

TEST_F(CommandLineTest, AHugeValueIsCutInItsLine) {
  const std::string huge(100000, 'x');
  const std::string cases[] = {
      "--lang " + huge,
      "--window " + huge,
      "--seed " + huge,
      "--ads " + huge,
      "--setting hookForce=" + huge,
      "--setting " + huge + "=1",
      "--assets " + huge,
      "--" + huge,
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args.substr(0, 20));
    const Outcome run = Headless("--frames 2 " + args);
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.errLines.size(), 1u) << run.err.substr(0, 300);
    EXPECT_LT(run.errLines[0].size(), 400u) << run.errLines[0].substr(0, 300);
    EXPECT_NE(run.errLines[0].find("characters)"), std::string::npos) << run.errLines[0];
  }
}

// The progress goes in a folder of its own: one that is there, or one made whose parent is.
TEST_F(CommandLineTest, DataFolderIsAFolderOfItsOwnAndOnlyItsLastLevelIsMade) {
  std::ofstream(File("plain.txt")) << "a file\n";
  const std::pair<std::string, std::string> cases[] = {
      {"/", "--data-dir /: the root folder is no folder for saved progress"},
      {"//", "the root folder"},
      {File("a/b/c"), "its parent folder " + File("a/b") + " is missing"},
      {File("plain.txt"), "not a folder"},
  };
  for (const auto& [dir, says] : cases) {
    SCOPED_TRACE(dir);
    ExpectRefused(Headless("--frames 2 --data-dir '" + dir + "'"), says);
  }
  EXPECT_FALSE(fs::exists(File("a")));

  const Outcome made = Headless("--frames 2 --data-dir '" + File("new") + "'");
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::exists(File("new/prefs.sqlite")));
  EXPECT_NE(made.err.find("prefs: made the data folder " + File("new")), std::string::npos)
      << made.err;
}

// --play starts any stage, as a tester asks; playing it is not reaching it.
TEST_F(CommandLineTest, PlayingAStageOutOfTurnDoesNotReachIt) {
  const std::string data = Made("data");
  const Outcome run = Headless("--trace --frames 30 --play 7 --data-dir '" + data + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GE(run.Find("stage", "load 7"), 0) << run.out;
  engine::PrefStore store(data);
  EXPECT_EQ(store.GetInt("maxStage", -1), -1) << "stage 7 was never passed";
  EXPECT_EQ(store.GetInt("stage", -1), 7);
}

// Without a display, a sound card or a runtime folder, a run that goes as it should says
// nothing; --verbose shows what the debug lines say.
TEST_F(CommandLineTest, ACleanRunIsQuietUnlessVerbose) {
  const std::string bare =
      "env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER -u DISPLAY -u "
      "WAYLAND_DISPLAY -u XDG_RUNTIME_DIR " +
      _bin;
  const std::string game = _bin;
  _bin = bare;
  const Outcome headless = Headless("--frames 30");
  const Outcome window = Vantorel("--frames 30 --data-dir '" + Made("data") + "'");
  const Outcome verbose = Headless("--frames 30 --verbose");
  _bin = game;
  EXPECT_EQ(headless.status, 0);
  EXPECT_EQ(headless.err, "");
  EXPECT_EQ(window.status, 0);
  EXPECT_EQ(window.errLines, std::vector<std::string>{}) << window.err;
  EXPECT_EQ(verbose.status, 0);
  EXPECT_NE(verbose.err.find("[debug] velt-script: AdSdk.Init"), std::string::npos) << verbose.err;
}

// Asked for by name, the host bridge is there or the run does not start.
TEST_F(CommandLineTest, AHostClassPathWithoutTheActivityStopsTheRun) {
  // The JVM leaves memory that no one frees, as a JVM does; the leak check is not for it.
  const std::string game = _bin;
  _bin = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + game;
  const Outcome run = Headless("--frames 2 --host-classpath '" + Made("classes") + "'");
  _bin = game;
  ExpectRefused(run, "--host-classpath");
}

}  // namespace
