#pragma once
// The game in a real X window under Xvfb, driven by real mouse input through xdotool, its
// trace read live through a pseudo terminal. WindowHarness is a test fixture base: it owns
// one Xvfb server, one game process at a time and the reader of its trace, and a temp
// folder for the run's data; it knows nothing of what a test plays. Skips when Xvfb or
// xdotool is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/ScreenPoints.h"
#include "tests/support/TestPaths.h"

namespace window_harness {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Output of a shell command.
inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  ::pclose(pipe);
  return out;
}

// Size of a file now, 0 when it does not exist (yet).
inline uintmax_t SizeOf(const fs::path& file) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

// The game's trace lines as the child writes them, and the last frame number seen. When
// given a file to watch, it also notes that file's size at the moment each line arrives,
// which places the line in a file the game writes as it goes (its disk audio).
class TraceReader {
 public:
  explicit TraceReader(int fd, fs::path watched = {})
      : _watched(std::move(watched)), _thread([this, fd] { Read(fd); }) {}
  ~TraceReader() { _thread.join(); }

  // Index of the first line from `from` on that contains `needle`; -1 after `timeout`.
  int WaitFor(const std::string& needle, size_t from, std::chrono::seconds timeout) {
    std::unique_lock lock(_mutex);
    int found = -1;
    _changed.wait_for(lock, timeout, [&] {
      for (size_t i = from; i < _lines.size(); ++i) {
        if (_lines[i].find(needle) != std::string::npos) {
          found = int(i);
          return true;
        }
      }
      return _ended;
    });
    return found;
  }
  // Index of the first line from `from` on that contains `needle`, among the lines come so
  // far; -1 when there is none.
  int Find(const std::string& needle, size_t from = 0) {
    std::lock_guard lock(_mutex);
    for (size_t i = from; i < _lines.size(); ++i)
      if (_lines[i].find(needle) != std::string::npos) return int(i);
    return -1;
  }
  // Waits until a line of frame `frame` or later has come; false after `timeout`.
  bool WaitFrame(long frame, std::chrono::seconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [&] { return _frame >= frame || _ended; }) &&
           _frame >= frame;
  }
  std::string Line(int i) {
    std::lock_guard lock(_mutex);
    return _lines.at(size_t(i));
  }
  // Size of the watched file when line `i` arrived.
  uintmax_t WatchedSize(int i) {
    std::lock_guard lock(_mutex);
    return _sizes.at(size_t(i));
  }
  size_t Count() {
    std::lock_guard lock(_mutex);
    return _lines.size();
  }
  // Every line but the per-frame clock and progress events, for failure messages.
  std::string All() {
    std::lock_guard lock(_mutex);
    std::string all;
    for (const auto& line : _lines) {
      if (line.find("stageTimeChg") == std::string::npos &&
          line.find("progressChg") == std::string::npos)
        all += line + "\n";
    }
    return all;
  }

 private:
  void Read(int fd) {
    FILE* in = ::fdopen(fd, "r");
    char buffer[512];
    while (in && std::fgets(buffer, sizeof buffer, in)) {
      const uintmax_t size = _watched.empty() ? 0 : SizeOf(_watched);
      std::string line(buffer);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      std::lock_guard lock(_mutex);
      _frame = std::max(_frame, std::strtol(line.c_str(), nullptr, 10));
      _lines.push_back(std::move(line));
      _sizes.push_back(size);
      _changed.notify_all();
    }
    if (in) std::fclose(in);
    std::lock_guard lock(_mutex);
    _ended = true;
    _changed.notify_all();
  }

  const fs::path _watched;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<std::string> _lines;
  std::vector<uintmax_t> _sizes;
  long _frame = 0;
  bool _ended = false;
  std::thread _thread;
};

class WindowHarness : public ::testing::Test {
 protected:
  using Env = std::vector<std::pair<std::string, std::string>>;

  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing";
    _bin = testsupport::GameShellCommand();
    _command = testsupport::GameCommand();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    _dir = fs::path(::testing::TempDir()) / (std::string(test->test_suite_name()) + "." +
                                             test->name() + "." + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    StartX();
  }
  void TearDown() override {
    StopGame();
    if (_xvfb > 0) {
      ::kill(_xvfb, SIGTERM);
      ::waitpid(_xvfb, nullptr, 0);
      _xvfb = -1;
    }
    // The game's log (and a sanitizer's report) tells what the trace cannot.
    if (HasFailure()) {
      std::ifstream log(_dir / "stderr.txt");
      std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
      if (text.size() > 6000) text = "...\n" + text.substr(text.size() - 6000);
      std::printf("game log (end):\n%s\n", text.c_str());
    }
    if (!_dir.empty()) fs::remove_all(_dir);
  }

  // Xvfb on a display number it picks itself (-displayfd), so parallel runs never share one;
  // it writes the number once it takes connections.
  void StartX() {
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    _xvfb = ::fork();
    if (_xvfb == 0) {
      ::fcntl(ready[1], F_SETFD, 0);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 20000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    _display = ":" + number;
  }

  // The game in a 375 × 675 window on the Xvfb display, its trace read as it goes. Every
  // frame is 1/60 s long (and paced to real time), so presses are timed in frames. Its
  // stdout is a terminal, so each trace line comes when it is written, not when a pipe's
  // buffer fills. `args` come after the usual ones, `env` is set on top of the test's own;
  // `watched` is a file whose size the trace reader notes at each line.
  void StartGame(const std::vector<std::string>& args = {}, const Env& env = {},
                 const fs::path& watched = {}) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    std::vector<std::string> argv = _command;
    argv.insert(argv.end(), {"--window", "375x675", "--trace", "--fixed-dt", "0.0166667",
                             "--data-dir", DataDir(), "--frames", "20000"});
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string log = (_dir / "stderr.txt").string();
    _game = ::fork();
    if (_game == 0) {
      ::setenv("DISPLAY", _display.c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "x11", 1);
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      ::dup2(slave, 1);
      const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(err, 2);
      ::close(slave);
      std::vector<char*> cargs;
      for (std::string& arg : argv) cargs.push_back(arg.data());
      cargs.push_back(nullptr);
      ::execvp(cargs[0], cargs.data());
      ::_exit(127);
    }
    ::close(slave);
    _trace = std::make_unique<TraceReader>(master, watched);
  }

  // Ends the game as a player's quit does (SIGTERM: the loop ends and the app shuts down)
  // and returns its wait status; -1 when no game runs. A game that does not end within
  // 30 s is killed.
  int StopGame() {
    if (_game <= 0) return -1;
    ::kill(_game, SIGTERM);
    int status = -1;
    pid_t done = 0;
    for (int i = 0; i < 300 && (done = ::waitpid(_game, &status, WNOHANG)) == 0; ++i)
      std::this_thread::sleep_for(100ms);
    if (done == 0) {
      ::kill(_game, SIGKILL);
      ::waitpid(_game, &status, 0);
    }
    _game = -1;
    _trace.reset();
    return status;
  }

  std::string DataDir() const { return (_dir / "data").string(); }

  std::string Xdotool(const std::string& args) const {
    return Shell("DISPLAY=" + _display + " timeout 20 xdotool " + args + " 2>/dev/null");
  }
  void FindWindow() {
    const std::string found = Xdotool("search --sync --onlyvisible --name '^Vantorel$'");
    _window = found.substr(0, found.find('\n'));
    ASSERT_FALSE(_window.empty()) << "no window named Vantorel";
  }
  // A point of the shared table (tests/data/screen-points.txt).
  void Down(const testsupport::ScreenPoint& p) const {
    Xdotool("mousemove --window " + _window + " " + std::to_string(p.x) + " " +
            std::to_string(p.FromTop()) + " mousedown 1");
  }
  void Up() const { Xdotool("mouseup 1"); }
  void Tap(const testsupport::ScreenPoint& p) const {
    Down(p);
    std::this_thread::sleep_for(100ms);
    Up();
  }
  // Taps the point of that name until `needle` turns up in the trace (a panel still popping
  // in takes no press). Every tap waits for a line of its own: what the game did, or the
  // "ui press NODE" of the button that took it, or the "tip" it showed.
  bool TapUntil(const std::string& point, const std::string& needle) {
    const testsupport::ScreenPoint p = testsupport::Point(point);
    const size_t from = _trace->Count();
    for (int attempt = 0; attempt < 8; ++attempt) {
      Tap(p);
      if (_trace->WaitFor(needle, from, 2s) >= 0) return true;
    }
    return false;
  }
  long FrameOf(int line) { return std::strtol(_trace->Line(line).c_str(), nullptr, 10); }

  std::string _bin;                   // for a shell: quoted, emulator first
  std::vector<std::string> _command;  // for exec
  fs::path _dir;
  std::string _display;
  std::string _window;
  pid_t _xvfb = -1;
  pid_t _game = -1;
  std::unique_ptr<TraceReader> _trace;
};

}  // namespace window_harness
