#pragma once
// Shared by the audio tests: test clip paths and letting time pass for
// both backends (game time for the silent clock, real time for the mixer's thread).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/Time.h"
#include "tests/support/TestPaths.h"

namespace audiotest {

inline std::string DataClip(const std::string& name) {
  return testsupport::TestData("audio/" + name).string();
}

// No sound card here: the real mixer runs on SDL's dummy driver.
inline void UseDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

// Runs frames of 1/60 s for about the given seconds. With realTime the same time also passes
// on the wall clock, so the mixer's thread plays that far.
inline void Pass(double seconds, bool realTime) {
  constexpr float frame = 1.0f / 60.0f;
  for (double done = 0; done < seconds; done += frame) {
    engine::Time::BeginFrame(frame);
    if (realTime) std::this_thread::sleep_for(std::chrono::duration<float>(frame));
  }
}

// Passes frames until done() or the limit; returns done().
inline bool PassUntil(const std::function<bool()>& done, double limit, bool realTime) {
  for (double waited = 0; waited < limit && !done(); waited += 1.0 / 60.0) {
    Pass(1.0 / 60.0, realTime);
  }
  return done();
}

}  // namespace audiotest
