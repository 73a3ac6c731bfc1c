#pragma once
// The game's clock: ticks of game time and the display frames that show them. Game updates,
// routines, tweens and physics advance once per tick (a fixed length: Loop::kTickSeconds, or
// a headless run's fixed frame time); drawing happens once per display frame, which may run
// no tick, one or several. The main loop advances it; nothing in the game reads a real clock.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of game time of the current tick (tick length × time scale; 0 while held).
  static float deltaTime() { return _deltaTime; }
  // Seconds of the current tick, unscaled.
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
  // Ticks run since start: the current one's number while it runs. Play is stamped by it
  // (the trace, input scripts, routines' frames), so it is the same at any display rate.
  static uint64_t tickCount() { return _tickCount; }
  // Display frames since start: the current one's number while it runs.
  static uint64_t frameCount() { return _frameCount; }
  // Real seconds of the current display frame.
  static float frameDeltaTime() { return _frameDeltaTime; }
  // How far the current display frame stands between the pose before the last tick (0) and
  // the one after it (1): drawing interpolates by it. 1 while a tick runs.
  static float tickFraction() { return _tickFraction; }
  // Game time as drawn: between the last two ticks' times, by tickFraction().
  static double drawnTime() {
    return _time - static_cast<double>(1.0f - _tickFraction) * _deltaTime;
  }

  // --- for the main loop ---

  // Starts a display frame of `realSeconds` that shows exactly one tick of the same length.
  static void BeginFrame(float unscaledDt);
  // Starts a display frame whose ticks the loop runs on its own.
  static void BeginDisplayFrame(float realSeconds);
  // Starts a tick of `unscaledDt` seconds.
  static void BeginTick(float unscaledDt);
  static void tickFraction(float v) { _tickFraction = v; }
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
  static inline uint64_t _tickCount = 0;
  static inline uint64_t _frameCount = 0;
  static inline float _frameDeltaTime = 0;
  static inline float _tickFraction = 1;
};

}  // namespace engine
