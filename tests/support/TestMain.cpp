// The main of every test binary but the JVM's. A binary run by hand behaves as under CTest:
// no display or sound card, the sanitizers' options (for the game binary the app tests run,
// too).
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/Engine.h"

// System libraries' own leaks are suppressed (tests/lsan.supp says which), so LeakSanitizer
// reports only ours; ODR checks trip over the static SDL and its plugins.
#define VANTOREL_LSAN_OPTIONS "suppressions=" VANTOREL_LSAN_SUPPRESSIONS ":print_suppressions=0"
#define VANTOREL_ASAN_OPTIONS "detect_odr_violation=0"

extern "C" const char* __lsan_default_options() { return VANTOREL_LSAN_OPTIONS; }
extern "C" const char* __asan_default_options() { return VANTOREL_ASAN_OPTIONS; }

int main(int argc, char** argv) {
  // What the caller set wins; the game binary started by a test inherits these.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LSAN_OPTIONS", VANTOREL_LSAN_OPTIONS, 0);
  setenv("ASAN_OPTIONS", VANTOREL_ASAN_OPTIONS, 0);
  testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngineComponents();
  return RUN_ALL_TESTS();
}
