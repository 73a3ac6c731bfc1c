#pragma once
// Plays a run back (--replay): once the run's stage begins, its presses and releases go to
// the pointer as an input script, each on its tick from the begin, so they reach the hero
// the way a player's finger does. At the pass (or when the run fails, or outlives its
// recorded length) it ends the game: headless at once, in a window after a look at the pass.
// Finish then writes "replay N STARS SECONDS" (stars and whole seconds as the game counted
// them) and tells whether the run gave what it holds: a pass on its recorded tick.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/runs/AttemptClock.h"
#include "game/runs/Run.h"

namespace game {

class RunPlayer : public engine::Component {
 public:
  // The run to play; `window`: someone watches, so the pass is shown a moment. Before Start.
  void Configure(const Run& run, bool window);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // After the loop: the trace line, and the one-line reason (empty when the replay gave the
  // run's pass).
  std::string Finish();
  // The input script of a run whose stage began on frame `begin`, for a screen of this size.
  static std::string Script(const Run& run, uint64_t begin, glm::vec2 screenSize);

 private:
  enum class State { waiting, playing, passed, failed };
  void OnStageBegin();
  void OnStagePass();
  void OnStageFail();
  void End(State state);

  Run _run;
  bool _window = false;
  State _state = State::waiting;
  uint64_t _passTick = 0;
  uint32_t _stars = 0;
  float _time = 0;
  std::string _problem;
  AttemptClock _clock;
  float _watched = -1;  // seconds since the pass in a window; -1 before
};

}  // namespace game
