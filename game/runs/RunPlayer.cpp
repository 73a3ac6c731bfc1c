/*
 * Drives one replay as a small state machine fed by stage events and the frame loop. After
 * Configure and Start, the stage's begin event loads the run as an input script and starts the
 * clock, which LateUpdate steps and Update checks for an overrun. A pass or a failure goes through
 * End, which decides when to quit, and Finish reports from the state and problem text left behind.
 */
#include "game/runs/RunPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/runs/RunStamp.h"
#include "game/stage/Role.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/Stage.h"

namespace game {
namespace {

// A run that has not passed this long after its recorded end will not.
constexpr uint64_t kSlackTicks = 120;
// Seconds a watcher sees the pass before a replay in a window ends.
constexpr float kWatchSeconds = 1.5f;

}  // namespace

void RunPlayer::Configure(const Run& run, bool window) {
  _run = run;
  _window = window;
  _state = State::waiting;
  _passTick = 0;
  _stars = 0;
  _time = 0;
  _problem.clear();
}

void RunPlayer::Start() {
  EvtCenter::On(Evt::stageBegin, this, &RunPlayer::OnStageBegin);
  EvtCenter::On(Evt::stagePass, this, &RunPlayer::OnStagePass);
}

void RunPlayer::OnDestroy() {
  EvtCenter::Off(Evt::stageBegin, this, &RunPlayer::OnStageBegin);
  EvtCenter::Off(Evt::stagePass, this, &RunPlayer::OnStagePass);
}

// Ticks in a run count from the stage's begin, those in the script are absolute: with `begin` 500,
// a press on tick 12 is written as "512 down" and its screen position.
std::string RunPlayer::Script(const Run& run, uint64_t begin, glm::vec2 screenSize) {
  std::string script = fmt::format("# the run of stage {}, begun on frame {}\n", run.stage, begin);
  for (const RunPress& p : run.presses) {
    if (p.down) {
      const glm::vec2 at = RunStamp::ToScreen(p.pos, screenSize);
      script += fmt::format("{} down {:.2f} {:.2f}\n", begin + p.tick, at.x, at.y);
    } else {
      script += fmt::format("{} up\n", begin + p.tick);
    }
  }
  return script;
}

void RunPlayer::OnStageBegin() {
  if (_state == State::playing) {
    // A fail restarts the stage in place.
    End(State::failed);
    _problem = fmt::format("the run failed stage {} at tick {} instead of passing it on tick {}",
                           _run.stage, _clock.tick(), _run.ticks);
    return;
  }
  // After a pass or a failure the next stage may still begin before the game quits; it must not
  // load the script again.
  if (_state != State::waiting) return;
  _state = State::playing;
  _clock.Begin();
  std::string error;
  const std::string script =
      Script(_run, RunStamp::CurrentTick(), glm::vec2(engine::RenderSystem::ScreenSize()));
  if (!engine::Input::LoadScriptText(script, "replay", &error)) {
    End(State::failed);
    _problem = "the run's presses cannot be played: " + error;
  }
}

void RunPlayer::OnStagePass() {
  if (_state != State::playing) return;
  const Stage* stage = engine::Scene::Current().FindComponent<Stage>();
  const Role* role = engine::Scene::Current().FindComponent<Role>();
  // A pass with the hero short of the finish line was not earned by the presses, so it counts as a
  // failure.
  if (!stage || !role || role->node()->position().x < stage->succPos().x) {
    End(State::failed);
    _problem = "the stage was passed without its run";
    return;
  }
  _passTick = _clock.tick();
  _time = Stage::time();
  const SharedStage* shared = SharedPlay::Current();
  _stars =
      (shared
           ? SharedPlay::CountStars(*shared, _time, Stage::buddyRescueNum(), Stage::allRescueNum())
           : Cfg::CountStars(Game::stage(), _time, Stage::buddyRescueNum(), Stage::allRescueNum()))
          .count();
  // A pass on another tick sets the problem but still ends as passed, so Finish writes the trace
  // line and returns the reason as well.
  if (_passTick != _run.ticks)
    _problem = fmt::format("the run passed stage {} on tick {}, recorded on tick {}", _run.stage,
                           _passTick, _run.ticks);
  End(State::passed);
}

// A failure quits at once even in a window; only a watched pass sets `_watched` to 0, which starts
// the countdown in Update.
void RunPlayer::End(State state) {
  _state = state;
  if (!_window || state == State::failed) {
    engine::EventPump::RequestQuit();
  } else {
    _watched = 0;
  }
}

void RunPlayer::Update() {
  // For a run recorded with 600 ticks, tick 720 is still allowed and tick 721 fails.
  if (_state == State::playing && _clock.tick() > _run.ticks + kSlackTicks) {
    End(State::failed);
    _problem = fmt::format("the run did not pass stage {} by tick {} (recorded on tick {})",
                           _run.stage, _clock.tick(), _run.ticks);
  }
  if (_watched < 0) return;
  _watched += engine::Time::unscaledDeltaTime();
  if (_watched >= kWatchSeconds) {
    // Back to -1, so the quit is requested once and not on each later frame.
    _watched = -1;
    engine::EventPump::RequestQuit();
  }
}

void RunPlayer::LateUpdate() {
  if (_state == State::playing) _clock.Step();
}

std::string RunPlayer::Finish() {
  // Still waiting means that no stage began, so neither an event nor Update could have set a
  // reason.
  if (_state == State::waiting && _problem.empty())
    _problem = fmt::format("the game ended before stage {} began", _run.stage);
  if (_state == State::passed)
    engine::Trace::Write("replay", fmt::format("{} {} {}", _run.stage, _stars,
                                               static_cast<int64_t>(std::floor(_time))));
  return _problem;
}

}  // namespace game
