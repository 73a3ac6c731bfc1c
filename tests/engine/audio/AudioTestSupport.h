#pragma once
// Shared by the audio tests: test clip paths, a log line recorder, and letting time pass for
// both backends (game time for the silent clock, real time for the mixer's thread).
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/Time.h"

namespace audiotest {

// The test environment normally comes from CTest; these defaults let a suite run without it.
inline std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

inline std::string AssetsFolder() { return EnvOr("VANTOREL_ASSETS", VANTOREL_SOURCE_ASSETS); }

inline std::string DataClip(const std::string& name) {
  return EnvOr("VANTOREL_TEST_DATA", std::string(VANTOREL_SOURCE_ASSETS) + "/../tests/data") +
         "/audio/" + name;
}

// No sound card here: the real mixer runs on SDL's dummy driver.
inline void UseDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

// Records the log lines written while it lives.
class LogLines {
 public:
  LogLines() : _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    _sink->set_pattern("%v");
    spdlog::default_logger()->sinks().push_back(_sink);
  }
  ~LogLines() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
  }
  std::vector<std::string> Lines() const { return _sink->last_formatted(); }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
};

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
