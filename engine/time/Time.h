#pragma once
// The frame clock: frame time, game time scaled by the time scale, the fixed physics step,
// the frame counter. The main loop advances it; nothing in the game reads a real clock.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of game time of the current frame (frame time × time scale; 0 while held).
  static float deltaTime() { return _deltaTime; }
  // Seconds of the current frame, unscaled.
  static float unscaledDeltaTime() { return _unscaledDeltaTime; }
  // Game seconds since start (sum of deltaTime).
  static double time() { return _time; }
  static double unscaledTime() { return _unscaledTime; }
  static float timeScale() { return _timeScale; }
  // Negative (or NaN) reads as 0: game time stands still.
  static void timeScale(float v) { _timeScale = v > 0 ? v : 0; }
  // While held, game time stands still whatever the time scale, and the scale is kept for
  // when the hold ends: a full-screen ad covers the game, as a phone's OS pauses it.
  static bool held() { return _held; }
  static void held(bool v) { _held = v; }
  // Length of one physics step in game seconds.
  static float fixedDeltaTime() { return _fixedDeltaTime; }
  static void fixedDeltaTime(float v) { _fixedDeltaTime = v; }
  static uint64_t frameCount() { return _frameCount; }

  // Called by the main loop at the start of each frame with the real frame length.
  static void BeginFrame(float unscaledDt);
  // Back to the state of a fresh process (tests).
  static void Reset();

 private:
  static inline float _deltaTime = 0;
  static inline float _unscaledDeltaTime = 0;
  static inline double _time = 0;
  static inline double _unscaledTime = 0;
  static inline float _timeScale = 1;
  static inline bool _held = false;
  static inline float _fixedDeltaTime = 1.0f / 60.0f;
  static inline uint64_t _frameCount = 0;
};

}  // namespace engine
