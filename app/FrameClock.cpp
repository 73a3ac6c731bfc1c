/*
 * Measures time between frame starts and paces frames by a due time carried across them.
 */
#include "app/FrameClock.h"

#include <algorithm>
#include <thread>

float FrameClock::NextFrame() {
  const Clock::time_point now = Clock::now();
  float seconds = kDefaultFrameSeconds;
  if (_started) seconds = std::chrono::duration<float>(now - _frameStart).count();
  _started = true;
  _frameStart = now;
  // _frameStart is stamped first, as pacing needs it with a fixed length too.
  if (_fixed) return *_fixed;
  return std::max(seconds, 0.0f);
}

void FrameClock::HoldFrameRate() {
  if (_pacedHz <= 0 || !_started) return;
  const auto share =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _pacedHz));
  // At 50 Hz, a frame starting 5 ms past _due gets 15 ms; one 25 ms past gets a full 20 ms.
  const bool onSchedule = _due != Clock::time_point{} && _frameStart - _due < share;
  _due = (onSchedule ? _due : _frameStart) + share;
  // With vsync the present has already waited that long.
  if (Clock::now() < _due) std::this_thread::sleep_until(_due);
}
