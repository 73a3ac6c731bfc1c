#pragma once
// Frame lengths for the main loop. Headless runs (and --fixed-dt) give every frame the same
// length, so a run with the same input and seed is the same every time; windowed play
// measures the real time between frames, clamped so a stall (a dragged window, a debugger)
// is not one huge step. A paced clock (a visible window) holds frames to 60 per second.
#include <chrono>
#include <optional>

class FrameClock {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  // `fixed`: the length of every frame; none: real time. `paced`: at most 60 frames a second.
  FrameClock(std::optional<float> fixed, bool paced) : _fixed(fixed), _paced(paced) {}

  // Length of the frame about to run.
  float NextFrame();
  // After a frame: when paced, sleeps what is left of its 1/60 s.
  void HoldFrameRate() const;
  // After a pause: the time spent away is not a frame.
  void Restart() { _started = false; }

 private:
  using Clock = std::chrono::steady_clock;
  std::optional<float> _fixed;
  bool _paced;
  bool _started = false;
  Clock::time_point _frameStart;
};
