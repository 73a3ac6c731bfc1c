#include "game/autoplay/AutoPlay.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/autoplay/StagePlans.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/progress/Game.h"
#include "game/stage/FallHook.h"
#include "game/stage/Hook.h"
#include "game/stage/Role.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/SimpleTouch.h"
#include "game/stage/SlideHook.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelMgr.h"

namespace game {
namespace {

// Seconds a screen stays up before the player acts on it, so a watcher sees it.
constexpr float kLookSeconds = 0.5f;
// A probe that has neither passed nor failed this many frames after the best pass's length
// counts as failed (the hero may hang still on a hook).
constexpr int kProbeSlackFrames = 300;
// Where the pilot sees a hook that gave way: farther than any hook the hero could take.
constexpr glm::vec2 kGoneHook{-1e6f, -1e6f};

}  // namespace

void AutoPlay::Start() {
  EvtCenter::On(Evt::stageBegin, this, &AutoPlay::OnStageBegin);
  EvtCenter::On(Evt::stagePass, this, &AutoPlay::OnStagePass);
}

void AutoPlay::OnDestroy() {
  EvtCenter::Off(Evt::stageBegin, this, &AutoPlay::OnStageBegin);
  EvtCenter::Off(Evt::stagePass, this, &AutoPlay::OnStagePass);
}

uint32_t AutoPlay::StageNumber() const {
  const uint32_t start = SettingInForce().startStage;
  return start != 0 ? start : Game::stage();
}

AutoPilot& AutoPlay::PilotOf(uint32_t stage) {
  auto it = _pilots.find(stage);
  // A demo goes on at the first pass; only the search looks for better ones.
  const int improve = _options.search ? _options.improveAttempts : 0;
  if (it != _pilots.end()) return it->second;
  it = _pilots.emplace(stage, AutoPilot(_options.maxAttempts, improve)).first;
  // The demo plays the stage checker's best pass; the search must find its own.
  if (!_options.search && !SharedPlay::Current()) {
    if (const auto plan = StagePlans::For(stage)) {
      it->second.UsePlan(*plan);
      engine::Trace::Write(
          "autoplay", fmt::format("plan {} {}", stage, AutoPilot::TextOf(*plan, plan->size())));
    }
  }
  return it->second;
}

void AutoPlay::Update() {
  if (!_started) {
    _started = true;
    if (_options.playStage != 0 || SharedPlay::Current()) {
      // As the stage select's replay, but of any stage: playing one is not reaching it. A shared
      // stage is played where the progress stands.
      PanelMgr::CloseAll();
      if (_options.playStage != 0) Game::stageOutOfTurn(_options.playStage);
      EvtCenter::Emit(Evt::nextStage);
      return;
    }
  }
  if (!_options.autoplay) return;
  _waited += engine::Time::unscaledDeltaTime();
  engine::Scene& scene = engine::Scene::Current();
  switch (_screen) {
    case Screen::none:
    case Screen::home:
      if (_waited < kLookSeconds) break;
      if (!scene.FindComponent<PanelMgr>()) {
        // A scene without panels: what the start button would do.
        _screen = Screen::starting;
        EvtCenter::Emit(Evt::nextStage);
      } else if (PanelMgr::Press(PanelName::equipPanel, PanelButton::close)) {
        // A new skin was announced over the home panel: the notice closes first.
        _waited = 0;
      } else {
        // Set before the press: the stage may begin inside it, and its begin says playing.
        const Screen was = _screen;
        _screen = Screen::starting;
        if (!PanelMgr::Press(PanelName::mainPanel, PanelButton::start)) _screen = was;
      }
      break;
    case Screen::starting:
      break;
    case Screen::playing:
      if (!_stageRef) _stageRef = scene.FindComponent<Stage>();
      if (_stageRef) Play(*_stageRef);
      break;
    case Screen::passing:
      if (PanelMgr::IsShown(PanelName::balancePanel)) {
        _screen = Screen::result;
        _waited = 0;
      }
      break;
    case Screen::result:
      if (_waited >= kLookSeconds) LeaveResult();
      break;
  }
}

void AutoPlay::LeaveResult() {
  if (!PanelMgr::IsShown(PanelName::balancePanel)) return;
  _waited = 0;
  // The search replays while it wants more attempts; then, and always in a demo, on.
  if (_options.search && (!PilotOf(_stage).finished() || Probing())) {
    _screen = Screen::starting;
    PanelMgr::Press(PanelName::balancePanel, PanelButton::replay);
  } else {
    _screen = Screen::home;
    PanelMgr::Press(PanelName::balancePanel, PanelButton::next);
  }
}

void AutoPlay::OnStageBegin() {
  if (!_options.autoplay) return;
  if (_screen == Screen::playing && Probing()) {
    EndProbe(false);
  } else if (_screen == Screen::playing) {
    AutoPilot& failed = PilotOf(_stage);
    const bool finishedBefore = failed.finished();
    failed.EndAttempt({});
    if (!finishedBefore) TraceSettled(failed);
  }
  _stage = StageNumber();
  // Frames count from the begin's frame, which a restart after a failure shares with the
  // failure while a replay begins it in the player's own update.
  _beginFrame = engine::Time::tickCount();
  _frame = 0;
  _actions.clear();
  _wasHooked = false;
  if (Probing()) {
    _probe = _margin->Probe();
    _probePilot = _settled;
    _probePilot->BeginAttempt();
    _releases = 0;
  } else {
    PilotOf(_stage).BeginAttempt();
  }
  _screen = Screen::playing;
  _waited = 0;
}

void AutoPlay::OnStagePass() {
  if (!_options.autoplay || _screen != Screen::playing) return;
  _screen = Screen::passing;
  _waited = 0;
  if (Probing()) {
    EndProbe(Stage::buddyRescueNum() == Stage::allRescueNum());
    return;
  }
  AutoPilot& pilot = PilotOf(_stage);
  const bool finishedBefore = pilot.finished();
  engine::Trace::Write("autoplay",
                       fmt::format("attempt {} {} {}", _stage, pilot.attempts(), pilot.PlanText()));
  PilotResult result{true, Stage::time(), Stage::buddyRescueNum()};
  pilot.EndAttempt(result);
  engine::Trace::Write("autoplay", fmt::format("pass {} {:.3f} {}/{}", _stage, result.time,
                                               result.rescued, Stage::allRescueNum()));
  if (result.time == pilot.best().time && result.rescued == pilot.best().rescued) {
    _bestActions = _actions;
    _bestFrames = _frame;
  }
  if (!finishedBefore) TraceSettled(pilot);
  if (_options.margin && pilot.finished() && !pilot.gaveUp() && !_margin) {
    _margin.emplace(_bestActions);
    _settled = pilot;
    if (!Probing()) EndProbe(true);
  }
}

void AutoPlay::EndProbe(bool passed) {
  // A player who lets go off the beat may go on by feel or keep to the beats it knows.
  if (!passed && !_probeBeats && _margin->Probe().release >= 0) {
    _probeBeats = true;
    return;
  }
  _probeBeats = false;
  _margin->Result(passed, _actions);
  if (!_margin->done()) return;
  const std::vector<ReleaseMarginOf>& margins = _margin->margins();
  for (size_t i = 0; i < margins.size(); ++i)
    engine::Trace::Write("autoplay",
                         fmt::format("margin {} {} {} {} {}", _stage, i + 1, margins[i].early,
                                     margins[i].late, margins[i].moved));
  engine::Trace::Write(
      "autoplay", fmt::format("margins {} {} {}", _stage, _margin->Smallest(), _margin->probes()));
}

void AutoPlay::TraceSettled(const AutoPilot& pilot) const {
  if (pilot.gaveUp()) {
    engine::Trace::Write("autoplay", fmt::format("giveup {} {}", _stage, pilot.attempts()));
  } else if (pilot.finished()) {
    engine::Trace::Write(
        "autoplay", fmt::format("done {} {:.3f} {}/{} {}", _stage, pilot.best().time,
                                pilot.best().rescued, Stage::allRescueNum(), pilot.attempts()));
    // What the stage checker stores for the demo.
    if (_options.search && !SharedPlay::Current())
      engine::Trace::Write("autoplay", fmt::format("best {} {} {}", _stage,
                                                   StagePlans::Fingerprint(_stage).value_or("-"),
                                                   pilot.BestPlanText()));
  }
}

PilotAction AutoPlay::ProbeAction(const PilotView& view) {
  PilotAction action = _probePilot->Step(view);
  if (_probeBeats && _releases > _probe.release) {
    action = PilotAction::none;
    int release = 0;
    for (const ScheduledAction& a : _margin->run()) {
      const bool movedOne = !a.press && release++ == _probe.release;
      if (!movedOne && a.frame == _frame)
        action = a.press ? PilotAction::press : PilotAction::release;
    }
    return action;
  }
  // The releases up to the probed one come at their frames (the probed one moved); the
  // player's own come after it.
  if (_releases > _probe.release) return action;
  const int frame = _releases == _probe.release ? _probe.frame : _margin->ReleaseFrame(_releases);
  if (view.hooked >= 0 && _frame == frame) return PilotAction::release;
  if (action == PilotAction::release) return PilotAction::none;
  return action;
}

void AutoPlay::Play(Stage& stage) {
  _frame = static_cast<int>(engine::Time::tickCount() - _beginFrame);
  if (Probing() && _frame > _bestFrames + kProbeSlackFrames) {
    _screen = Screen::starting;
    EndProbe(false);
    stage.OnStageFail();
    return;
  }
  if (!_role) _role = engine::Scene::Current().FindComponent<Role>();
  engine::Node* root = stage.hookRoot();
  if (!_role || !root) return;
  // Most hooks stay where the stage put them: their places are read once per loaded stage.
  if (_hookRoot != root) {
    _hookRoot = root;
    _hooks.clear();
    _view.hooks.clear();
    _liveHooks.clear();
    for (auto& child : root->children()) {
      if (child->GetComponent<SlideHook>() || child->GetComponent<FallHook>())
        _liveHooks.push_back(_hooks.size());
      _hooks.emplace_back(child->GetComponent<Hook>());
      _view.hooks.emplace_back(child->position());
    }
  }
  // A sliding hook is where its track has carried it; one that gave way is out of reach.
  for (size_t i : _liveHooks) {
    const Hook* hook = _hooks[i].get();
    _view.hooks[i] =
        hook && hook->node()->activeSelf() ? glm::vec2(hook->node()->position()) : kGoneHook;
  }
  auto* body = _role->node()->GetComponent<engine::Rigidbody2D>();
  PilotView& view = _view;
  view.hero = glm::vec2(_role->node()->position());
  view.velocity = body ? body->velocity() : glm::vec2(0);
  view.hooked = -1;
  for (size_t i = 0; i < _hooks.size(); ++i)
    if (_hooks[i] && _hooks[i]->state() == HookState::hooked) view.hooked = static_cast<int>(i);
  view.failY = stage.failPos().y;
  view.gravity = -engine::PhysicsWorld::Current().gravity().y;
  if (view.gravity <= 0) view.gravity = 9;
  view.dt = engine::Time::deltaTime();
  // As a player does once the hook gave way: the finger lifts, and a press is a new touch on
  // a later tick, so a replay of the recorded touches takes the next hook as this play did.
  const bool gaveWay = _fingerDown && _wasHooked && view.hooked < 0;
  _wasHooked = view.hooked >= 0;
  if (gaveWay) {
    Release();
    return;
  }
  const PilotAction action = Probing() ? ProbeAction(view) : PilotOf(_stage).Step(view);
  if (action == PilotAction::none || (action == PilotAction::press) != (view.hooked < 0)) return;
  // Where the hero was and how it moved, so a designer can follow the flights in the trace.
  engine::Trace::Write("autoplay",
                       fmt::format("{} {:.2f} {:.2f} {:.2f} {:.2f}",
                                   action == PilotAction::press ? "press" : "release", view.hero.x,
                                   view.hero.y, view.velocity.x, view.velocity.y));
  _actions.push_back({_frame, action == PilotAction::press});
  if (action == PilotAction::release) ++_releases;
  if (action == PilotAction::press) {
    Press();
  } else {
    Release();
  }
}

void AutoPlay::Press() {
  _fingerDown = true;
  SimpleTouch* touch = SimpleTouch::Inst();
  for (const auto& h : std::vector<SimpleTouch::PosHandler>(touch->onTouchBegin)) h(glm::vec3(0));
}

void AutoPlay::Release() {
  _fingerDown = false;
  SimpleTouch* touch = SimpleTouch::Inst();
  for (const auto& h : std::vector<SimpleTouch::PosHandler>(touch->onTouchEnd)) h(glm::vec3(0));
}

}  // namespace game
