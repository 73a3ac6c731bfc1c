// Starts a windowed program with the run probe preloaded and the clock started:
//   window_start PROBE.so FRAMES PROGRAM [ARGS...]
// The probe prints "window_start: first present N ms" and, after FRAMES presents,
// "window_start: peak rss N MB" and ends the program. bench/window-start runs the game and
// the bare reference (bare_window) through it under Xvfb.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: window_start PROBE.so FRAMES PROGRAM [ARGS...]\n");
    return 2;
  }
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const long long ns = t.tv_sec * 1000000000LL + t.tv_nsec;
  setenv("WINDOW_START_T0_NS", std::to_string(ns).c_str(), 1);
  setenv("WINDOW_START_FRAMES", argv[2], 1);
  setenv("LD_PRELOAD", argv[1], 1);
  execvp(argv[3], argv + 3);
  std::perror("window_start: exec");
  return 1;
}
