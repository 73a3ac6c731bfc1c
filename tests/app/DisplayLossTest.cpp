// The display going away under the game: the vantorel binary in a real window under Xvfb,
// whose server is killed on the home panel and at several moments of a stage. Every time the
// game must end by itself with a non-zero status and one line saying why, after closing its
// store cleanly (intact, every value there, its write-ahead log folded back in).
#include <signal.h>
#include <sys/wait.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/WindowHarness.h"

namespace {

using namespace window_harness;

class DisplayLossTest : public WindowHarness {
 protected:
  void SetUp() override {
    WindowHarness::SetUp();
    if (IsSkipped()) return;
    if (!OnPath("sqlite3")) GTEST_SKIP() << "the sqlite3 tool is missing";
  }

  fs::path Store() const { return fs::path(DataDir()) / "prefs.sqlite"; }
  std::string Sql(const std::string& sql) const {
    std::string out = Shell("sqlite3 '" + Store().string() + "' \"" + sql + "\" 2>&1");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // A store as the game keeps it, with progress of its own in it.
  void Seed() {
    fs::create_directories(DataDir());
    Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
        "PRAGMA user_version = 1;"
        "INSERT INTO prefs(key, int_value) VALUES('stageStar-1', 2), ('maxStage', 2);");
  }
  void KillX() {
    ::kill(_xvfb, SIGKILL);
    ::waitpid(_xvfb, nullptr, 0);
    _xvfb = -1;
  }
  // The game's wait status once it has ended by itself; -1 (and the game killed) when it
  // has not within `seconds`.
  int WaitForTheGameToEnd(int seconds) {
    int status = -1;
    pid_t done = 0;
    for (int i = 0; i < seconds * 10 && (done = ::waitpid(_game, &status, WNOHANG)) == 0; ++i)
      std::this_thread::sleep_for(100ms);
    if (done == 0) {
      ::kill(_game, SIGKILL);
      ::waitpid(_game, nullptr, 0);
      status = -1;
    }
    _game = -1;
    _trace.reset();
    return status;
  }
  std::string Log() const {
    std::ifstream in(_dir / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The lines of the game's own reasons ("vantorel: ..."), and any line of Xlib's report.
  static std::vector<std::string> ReasonLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("vantorel: ") || line.find("XIO") != std::string::npos)
        lines.push_back(line);
    return lines;
  }
};

TEST_F(DisplayLossTest, ALostDisplayEndsTheGameWithOneLineAfterClosingTheStore) {
  Seed();
  struct Moment {
    const char* what;
    const char* after;  // the trace line to wait for
    long frames;        // frames after it
  };
  const Moment moments[] = {
      {"home panel", "panel open mainPanel", 20},
      {"stage start", "stage load 1", 1},
      {"mid-swing", "stage load 1", 37},
      {"later in the stage", "stage load 1", 90},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    if (_xvfb <= 0) StartX();
    fs::remove(_dir / "stderr.txt");
    const bool stage = std::string(m.after).starts_with("stage");
    StartGame(stage ? std::vector<std::string>{"--play", "1"} : std::vector<std::string>{});
    const int line = _trace->WaitFor(m.after, 0, 30s);
    ASSERT_GE(line, 0) << _trace->All();
    ASSERT_TRUE(_trace->WaitFrame(FrameOf(line) + m.frames, 20s)) << _trace->All();
    KillX();

    const int status = WaitForTheGameToEnd(20);
    ASSERT_NE(status, -1) << "the game did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << Log();
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string log = Log();
    EXPECT_EQ(ReasonLines(log), std::vector<std::string>{"vantorel: lost the display"}) << log;
    EXPECT_EQ(log.find("AddressSanitizer"), std::string::npos) << log;

    EXPECT_EQ(Sql("PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(fs::exists(Store().string() + "-wal")) << "the store was not closed";
    EXPECT_EQ(Sql("SELECT int_value FROM prefs WHERE key = 'stageStar-1'"), "2");
    EXPECT_EQ(Sql("SELECT int_value FROM prefs WHERE key = 'maxStage'"), "2");
    EXPECT_NE(Sql("SELECT int_value FROM prefs WHERE key = 'lastOnlineDate'"), "");
  }
}

}  // namespace
