// The vantorel binary given what a user can damage: a stage number out of range, a stage
// file that does not load, a saved store with values no build writes, and a signal at any
// moment of the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/BinaryRun.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using apptest::Outcome;

class DamagedRunTest : public apptest::BinaryTest {
 protected:
  Outcome Headless(const std::string& data, const std::string& args) const {
    return Vantorel("--headless --trace --ads never --data-dir '" + data + "' " + args);
  }
  // Runs `command` in a shell, sends it SIGTERM after `delayMs` and waits up to 5 s (generous
  // against a loaded machine) for it to end; killed if it has not. Whether it ended, and how.
  static bool TermAndWait(const std::string& command, int delayMs, int* status) {
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pid_t done = 0;
    while ((done = waitpid(pid, status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, status, 0);
    }
    return done == pid;
  }
  // A data folder whose store holds `values`, as a damaged or foreign file would.
  std::string Store(const std::vector<std::pair<std::string, int>>& values) {
    const std::string dir = FreshDataDir();
    engine::PrefStore store(dir);
    for (const auto& [key, value] : values) store.SetInt(key, value);
    return dir;
  }
  static int Stored(const std::string& dir, const std::string& key, int def) {
    engine::PrefStore store(dir);
    return store.GetInt(key, def);
  }
  // The real assets seen through links, with `files` written over them.
  std::string Assets(const std::vector<std::pair<std::string, std::string>>& files) const {
    const fs::path real = testsupport::AssetsDir(), root = _dir / "assets";
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "stages")
        fs::create_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "stages");
    for (const auto& entry : fs::directory_iterator(real / "stages"))
      fs::create_symlink(entry.path(), root / "stages" / entry.path().filename());
    for (const auto& [file, text] : files) {
      fs::remove(root / file);
      if (!text.empty()) std::ofstream(root / file) << text;
    }
    return root.string();
  }
};

}  // namespace

TEST_F(DamagedRunTest, PlayOutsideTheStagesIsRefusedBeforeTheBoot) {
  const std::pair<const char*, const char*> cases[] = {
      {"--play 0", "vantorel: --play 0: no such stage (the stages are 1 to 100)"},
      {"--play 101", "vantorel: --play 101: no such stage (the stages are 1 to 100)"},
      {"--play 5 --setting maxStage=4",
       "vantorel: --play 5: no such stage (the stages are 1 to 4)"},
  };
  for (auto [args, line] : cases) {
    SCOPED_TRACE(args);
    const std::string data = FreshDataDir();
    const Outcome run = Headless(data, std::string("--frames 5 ") + args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errLines, std::vector<std::string>{line});
    EXPECT_EQ(run.out, "") << "no frame ran";
    EXPECT_FALSE(fs::exists(fs::path(data) / "prefs.sqlite")) << "the store was never opened";
  }
  // A longer stage list takes a longer --play, of a stage that has a file.
  const std::string data = FreshDataDir();
  const Outcome run = Headless(data, "--frames 3 --play 101 --setting maxStage=101");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errLines, std::vector<std::string>{"vantorel: --play 101: stage 101 cannot be "
                                                   "loaded: stages/stage101.json not found"});
  EXPECT_EQ(run.out, "") << "no frame ran";
}

// A stage file that does not load is reported, never played, and leaves the player home.
TEST_F(DamagedRunTest, AStageThatDoesNotLoadSendsThePlayerHome) {
  const std::string assets = Assets({{"stages/stage3.json", R"({"name": "stage3", "children": [)"},
                                     {"stages/stage4.json", R"({"name": "stage4", "layer": 7})"}});
  for (int stage : {3, 4}) {
    SCOPED_TRACE(stage);
    const std::string data = FreshDataDir();
    const Outcome run =
        Headless(data, "--assets '" + assets + "' --frames 120 --play " + std::to_string(stage));
    EXPECT_EQ(run.status, 0);
    const long error = run.Find("stage", "error " + std::to_string(stage));
    ASSERT_GE(error, 0) << run.out;
    EXPECT_EQ(run.Find("stage", "load"), -1);
    EXPECT_EQ(run.Find("stage", "pass"), -1);
    EXPECT_GE(run.Find("panel", "open mainPanel", error), 0);
    const std::string file = "stages/stage" + std::to_string(stage) + ".json";
    EXPECT_EQ(
        std::count_if(run.errLines.begin(), run.errLines.end(),
                      [&](const std::string& l) { return l.find(file) != std::string::npos; }),
        0)
        << "a log line, not a reason to stop";
    EXPECT_NE(run.err.find("stage " + std::to_string(stage) + " cannot be loaded: " + file),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Stored(data, "stageStar-" + std::to_string(stage), -7), -7) << "no star stored";
  }
}

// A huge text where a path, a type or a member name belongs is refused with one short line.
TEST_F(DamagedRunTest, AHugeTextInAStageIsNotLoggedWhole) {
  std::ifstream in(testsupport::AssetsDir() / "stages" / "stage1.json");
  const std::string stage((std::istreambuf_iterator<char>(in)), {});
  const std::string huge(1 << 20, 'Q');
  const std::string hook = R"("template": "stageObj/hook", "name": "hook3")";
  const std::pair<const char*, std::string> cases[] = {
      {"template", R"("template": "stageObj/hook)" + huge + R"(", "name": "hook3")"},
      {"sprite",
       hook + R"(, "components": [{"type": "SpriteRenderer", "sprite": ")" + huge + R"("}])"},
      {"type", hook + R"(, "components": [{"type": ")" + huge + R"("}])"},
      {"member", hook + ", \"" + huge + "\": 1"},
      {"layer", hook + R"(, "layer": ")" + huge + "\""},
  };
  ASSERT_NE(stage.find(hook), std::string::npos);
  for (const auto& [name, replaced] : cases) {
    SCOPED_TRACE(name);
    std::string damaged = stage;
    damaged.replace(damaged.find(hook), hook.size(), replaced);
    const std::string assets = Assets({{"stages/stage1.json", damaged}});
    const Outcome run = Headless(FreshDataDir(), "--assets '" + assets + "' --frames 30 --play 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("stage 1 cannot be loaded: stages/stage1.json: "), std::string::npos)
        << run.err.substr(0, 300);
    EXPECT_LT(run.err.size(), 2000u) << run.err.substr(0, 300);
    fs::remove_all(assets);
  }
}

// Damaged stores boot at once and play on; the next write replaces the bad value.
TEST_F(DamagedRunTest, ADamagedStoreBootsAndPlays) {
  const std::vector<std::vector<std::pair<std::string, int>>> stores = {
      {{"maxStage", -1}},
      {{"maxStage", 999999}},
      {{"stage", -1}, {"curSkin", 77}},
      {{"maxStage", 4}, {"stageStar-2", -1}},
  };
  for (const auto& values : stores) {
    SCOPED_TRACE(values.front().first + " " + std::to_string(values.front().second));
    const std::string data = Store(values);
    const Outcome run = Headless(data, "--frames 60 --play 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_GE(run.Find("stage", "load 1"), 0) << run.out;
    EXPECT_NE(run.err.find("is outside"), std::string::npos) << run.err;
    EXPECT_EQ(Stored(data, "stage", -1), 1) << "replaced by --play's own write";
  }
}

// The built-in player as a demo: it passes stage 1 once, goes on through the result panel
// and the home panel, and plays stage 2 to its pass. Without ads a stage begins inside the
// start button's press, before the press returns.
TEST_F(DamagedRunTest, AutoplayPlaysOnAsADemo) {
  for (const char* args : {"--play 1 --autoplay --frames 4000", "--autoplay --frames 4000"}) {
    SCOPED_TRACE(args);
    const std::string data = FreshDataDir();
    const Outcome run = Headless(data, args);
    ASSERT_EQ(run.status, 0);
    const long pass = run.Find("stage", "pass 1 ");
    ASSERT_GE(pass, 0) << run.out.substr(0, 3000);
    EXPECT_EQ(run.Count("stage", "pass 1 "), 1) << "no replay of a passed stage";
    const long home = run.Find("panel", "open mainPanel", pass);
    ASSERT_GT(home, pass);
    const long load = run.Find("stage", "load 2", home);
    ASSERT_GE(load, 0);
    EXPECT_GE(run.Find("stage", "pass 2 ", load), 0) << "the player plays stage 2 as well";
    EXPECT_GE(Stored(data, "stage", 0), 3);
  }
}

// SIGTERM ends the game within a second wherever it is: booting on a damaged store, in the
// first frame's long super-mode grant, or playing.
TEST_F(DamagedRunTest, SigtermEndsTheRunAtAnyPoint) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> store;
    std::string args;
    int delayMs;
  };
  const Case cases[] = {
      {"damaged maxStage at boot", {{"maxStage", -1}}, "", 200},
      {"damaged star while playing", {{"maxStage", 10}, {"stageStar-3", -1}}, "--play 1", 1500},
      {"long super-mode grant", {}, "--setting superMode=true --setting maxStage=200000", 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = Store(c.store);
    const std::string command = "exec " + _bin + " --headless --frames 100000000 --data-dir '" +
                                data + "' " + c.args + " >/dev/null 2>'" + File("err.txt") + "'";
    int status = 0;
    // Before, these runs never ended.
    EXPECT_TRUE(TermAndWait(command, c.delayMs, &status)) << "still running 5 s after SIGTERM";
  }
}

// A run that cannot get on (its input script is a pipe nobody writes to, so it waits before
// its first frame) is ended by the watch a second after SIGTERM, with its line.
TEST_F(DamagedRunTest, SigtermEndsARunStuckBeforeItsFirstFrame) {
  const std::string fifo = File("input.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string command = "exec " + _bin + " --headless --data-dir '" + FreshDataDir() +
                              "' --input '" + fifo + "' >/dev/null 2>'" + File("err.txt") + "'";
  int status = 0;
  ASSERT_TRUE(TermAndWait(command, 500, &status)) << "still running 5 s after SIGTERM";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  std::ifstream err(File("err.txt"));
  const std::string text{std::istreambuf_iterator<char>(err), {}};
  const std::string line = "vantorel: ended by signal 15 before the game could stop\n";
  EXPECT_TRUE(text.ends_with(line)) << text;
}
