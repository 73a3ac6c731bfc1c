// The clipboard through SDL: nothing without a video system, SDL's own inside one process
// (offscreen), and the X11 selection between two processes on an Xvfb display.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

const std::string kCode = "AQAB-vantorel_code 关卡 ✓";

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(Clipboard, WithoutAVideoSystemNothingIsSetOrRead) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "video is up in this process";
  EXPECT_FALSE(SetClipboardText(kCode));
  EXPECT_FALSE(ClipboardText().has_value());
}

TEST(Clipboard, OffscreenVideoKeepsTheTextInTheProcess) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_TRUE(SetClipboardText(kCode));
  EXPECT_EQ(ClipboardText().value_or("(none)"), kCode);
  EXPECT_TRUE(SetClipboardText(""));
  EXPECT_FALSE(ClipboardText().has_value()) << "an empty clipboard holds nothing";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A child process on the display: SDL's video up on X11, then `body`'s status.
template <typename Body>
pid_t OnDisplay(const std::string& display, Body body) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(100);
  const int status = body();
  SDL_Quit();
  _exit(status);
}

int StatusOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

// One game shares a code, another pastes it while the first still runs (the X11 selection
// lives with its owner).
TEST(Clipboard, ACodeSetByOneProcessIsReadByAnother) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is missing";
  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  const pid_t xvfb = fork();
  if (xvfb == 0) {
    fcntl(ready[1], F_SETFD, 0);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  for (char c = 0; poll(&wait, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n';) {
    number += c;
  }
  close(ready[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  int set[2], done[2];
  ASSERT_EQ(pipe(set), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t owner = OnDisplay(display, [&] {
    close(set[0]);
    close(done[1]);
    if (!SetClipboardText(kCode)) return 1;
    if (ClipboardText().value_or("") != kCode) return 2;
    if (write(set[1], "1", 1) != 1) return 3;
    // Answers the other's request until told the paste is over.
    pollfd over{done[0], POLLIN, 0};
    for (int i = 0; i < 2000 && poll(&over, 1, 5) == 0; ++i) SDL_PumpEvents();
    return 0;
  });
  close(set[1]);
  close(done[0]);
  char c = 0;
  const bool wasSet = read(set[0], &c, 1) == 1;
  close(set[0]);
  const pid_t reader =
      OnDisplay(display, [] { return ClipboardText().value_or("") == kCode ? 0 : 4; });
  const int read = StatusOf(reader);
  close(done[1]);
  const int owned = StatusOf(owner);
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  EXPECT_TRUE(wasSet);
  EXPECT_EQ(owned, 0) << "1: not set, 2: not read back, 100: no X11 video";
  EXPECT_EQ(read, 0) << "4: another process did not read the text";
}

}  // namespace
}  // namespace engine
