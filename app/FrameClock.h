#pragma once
// Display frame lengths for the main loop. Headless runs (--fixed-dt, --display-hz) give every
// frame the same length, so a run with the same input and seed is the same every time;
// windowed play measures the real time between frames (the loop turns it into ticks and
// drops what a stall leaves). A paced clock (a visible window) holds frames to the display's
// rate, so a window that is not synchronised to the display does not spin.
#include <chrono>
#include <optional>

class FrameClock {
 public:
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  // `fixed`: the length of every frame; none: real time. `pacedHz`: at most that many frames
  // a second (0: as fast as they come).
  FrameClock(std::optional<float> fixed, int pacedHz) : _fixed(fixed), _pacedHz(pacedHz) {}

  // Length of the frame about to run.
  float NextFrame();
  // After a frame: when paced, sleeps until its share of a second is over. The shares follow
  // one schedule, so a sleep that ends late takes nothing from the next frame; a frame late
  // by more than a share starts the schedule anew rather than hurrying the ones after it.
  void HoldFrameRate();
  // Real seconds since the last frame began.
  double SinceFrameStart() const {
    return _started ? std::chrono::duration<double>(Clock::now() - _frameStart).count() : 0.0;
  }
  // After a pause: the time spent away is not a frame.
  void Restart() {
    _started = false;
    _due = {};
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::optional<float> _fixed;
  int _pacedHz;
  bool _started = false;
  Clock::time_point _frameStart;
  Clock::time_point _due;  // when the paced frame under way is over
};
