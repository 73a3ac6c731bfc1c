/*
 * Advances the frame and tick counters and adds up scaled and unscaled time.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDt) {
  BeginDisplayFrame(unscaledDt);
  BeginTick(unscaledDt);
}

void Time::BeginDisplayFrame(float realSeconds) {
  ++_frameCount;
  _frameDeltaTime = realSeconds;
}

void Time::BeginTick(float unscaledDt) {
  ++_tickCount;
  _tickFraction = 1;
  _unscaledDeltaTime = unscaledDt;
  // At scale 0.5 a tick of 0.02 s adds 0.01 s of game time; a hold adds 0 while unscaled time runs
  // on.
  _deltaTime = _held ? 0.0f : unscaledDt * _timeScale;
  _unscaledTime += unscaledDt;
  _time += _deltaTime;
}

void Time::Reset() {
  _deltaTime = _unscaledDeltaTime = 0;
  _time = _unscaledTime = 0;
  _timeScale = 1;
  _held = false;
  _fixedDeltaTime = 1.0f / 60.0f;
  _tickCount = 0;
  _frameCount = 0;
  _frameDeltaTime = 0;
  _tickFraction = 1;
}

}  // namespace engine
