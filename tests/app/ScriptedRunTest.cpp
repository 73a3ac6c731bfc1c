// The vantorel binary playing stages from committed input scripts and with its built-in
// player, read from its trace.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Line {
  long frame = 0;
  std::string kind;    // "stage", "evt", "autoplay", ...
  std::string detail;  // the rest
};

struct Trace {
  int status = -1;
  std::string text;
  std::vector<Line> lines;

  // Index of the first line at or after `from` whose kind and detail start as given; -1 if none.
  long Find(const std::string& kind, const std::string& detail, long from = 0) const {
    for (size_t i = static_cast<size_t>(std::max(from, 0L)); i < lines.size(); ++i)
      if (lines[i].kind == kind && lines[i].detail.rfind(detail, 0) == 0)
        return static_cast<long>(i);
    return -1;
  }
  int Count(const std::string& kind, const std::string& detail, long from = 0, long to = -1) const {
    int n = 0;
    const long end = to < 0 ? static_cast<long>(lines.size()) : to;
    for (long i = std::max(from, 0L); i < end; ++i)
      if (lines[static_cast<size_t>(i)].kind == kind &&
          lines[static_cast<size_t>(i)].detail.rfind(detail, 0) == 0)
        ++n;
    return n;
  }
};

std::string Script(const std::string& name) {
  return (fs::path(std::getenv("VANTOREL_TEST_DATA")) / "scripts" / name).string();
}

class ScriptedRunTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "scripted-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  void TearDown() override { fs::remove_all(_dir); }

  // Runs the binary headless with the trace on, on a data folder of its own.
  Trace Vantorel(const std::string& args) {
    const fs::path data = _dir / ("data" + std::to_string(++_runs));
    const fs::path out = _dir / "out.txt";
    const std::string command = std::string(std::getenv("VANTOREL_BIN")) +
                                " --headless --trace --data-dir '" + data.string() + "' " + args +
                                " >'" + out.string() + "' 2>/dev/null";
    Trace run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    std::stringstream all;
    all << in.rdbuf();
    run.text = all.str();
    std::istringstream split(run.text);
    for (std::string text; std::getline(split, text);) {
      std::istringstream words(text);
      Line line;
      words >> line.frame >> line.kind;
      std::getline(words >> std::ws, line.detail);
      run.lines.push_back(line);
    }
    return run;
  }

  fs::path _dir;
  int _runs = 0;
};

TEST_F(ScriptedRunTest, PassScriptPassesStageOneWithItsBuddy) {
  const Trace run = Vantorel("--play 1 --frames 700 --input " + Script("stage1-pass.txt"));
  ASSERT_EQ(run.status, 0);
  const long begin = run.Find("evt", "stageBegin");
  const long load = run.Find("stage", "load 1", begin);
  const long pass = run.Find("stage", "pass 1 ");
  ASSERT_GE(load, 0) << run.text;
  ASSERT_GT(pass, load) << run.text;
  EXPECT_EQ(run.Find("stage", "fail"), -1);
  // The rescue count is set to 0 at the start (one event), then the buddy is rescued.
  EXPECT_EQ(run.Count("evt", "buddyRescue", begin, pass), 2);
  // Passed, every buddy rescued and within the star time.
  EXPECT_EQ(run.lines[static_cast<size_t>(pass)].detail, "pass 1 3");
  EXPECT_GE(run.Find("panel", "open balancePanel", pass), 0);
}

TEST_F(ScriptedRunTest, FailScriptRestartsStageOneWithItsPiecesReset) {
  const Trace run = Vantorel("--play 1 --frames 1100 --input " + Script("stage1-fail-restart.txt"));
  ASSERT_EQ(run.status, 0);
  const long fail = run.Find("stage", "fail 1");
  ASSERT_GE(fail, 0) << run.text;
  const long restart = run.Find("evt", "stageBegin", fail);
  ASSERT_GT(restart, fail);
  // The restart happens in the frame of the failure, and keeps the loaded stage.
  EXPECT_EQ(run.lines[static_cast<size_t>(restart)].frame,
            run.lines[static_cast<size_t>(fail)].frame);
  const long pass = run.Find("stage", "pass 1 ", restart);
  ASSERT_GT(pass, restart) << run.text;
  EXPECT_EQ(run.Count("stage", "load", restart, pass), 0);
  // The retry shows the skip-stage button.
  EXPECT_GE(run.Find("evt", "showStageAD", restart), 0);
  // The buddy rescued before the fall waits again and is rescued again: three stars.
  EXPECT_EQ(run.Count("evt", "buddyRescue", restart, pass), 2);
  EXPECT_EQ(run.lines[static_cast<size_t>(pass)].detail, "pass 1 3");
}

TEST_F(ScriptedRunTest, SameScriptSameTrace) {
  const Trace first =
      Vantorel("--play 1 --frames 500 --input " + Script("stage1-fail-restart.txt"));
  const Trace second =
      Vantorel("--play 1 --frames 500 --input " + Script("stage1-fail-restart.txt"));
  ASSERT_EQ(first.status, 0);
  EXPECT_FALSE(first.text.empty());
  EXPECT_EQ(first.text, second.text);
}

// --play N starts stage N on the first frame, whatever the saved stage; every stage loads.
TEST_F(ScriptedRunTest, PlayStartsEveryStageAtOnce) {
  for (int stage = 1; stage <= 10; ++stage) {
    const Trace run = Vantorel("--frames 3 --play " + std::to_string(stage));
    ASSERT_EQ(run.status, 0) << stage;
    const long next = run.Find("evt", "nextStage");
    const long load = run.Find("stage", "load " + std::to_string(stage));
    ASSERT_GE(next, 0) << stage;
    EXPECT_EQ(run.lines[static_cast<size_t>(next)].frame, 1) << stage;
    EXPECT_GT(load, next) << stage << "\n" << run.text;
    EXPECT_GE(run.Find("panel", "open stagePanel", load), 0) << stage;
  }
}

// The built-in player gets through stage 1, then, once its search settles, leaves the
// result for the home panel and starts the next stage from there.
TEST_F(ScriptedRunTest, AutoplayPassesStageOneAndGoesOn) {
  const Trace run = Vantorel("--play 1 --autoplay --ads never --frames 20000");
  ASSERT_EQ(run.status, 0);
  const long pass = run.Find("autoplay", "pass 1 ");
  ASSERT_GE(pass, 0) << run.text.substr(0, 2000);
  EXPECT_GE(run.Find("stage", "pass 1 ", pass), 0);
  // Every press went through the touch listeners while play ran: the hero hooked.
  EXPECT_GE(run.Count("autoplay", "press", 0, pass), 2);
  const long done = run.Find("autoplay", "done 1 ");
  ASSERT_GE(done, 0);
  const long home = run.Find("panel", "open mainPanel", done);
  ASSERT_GT(home, done);
  EXPECT_GE(run.Find("stage", "load 2", home), 0);
}

}  // namespace
