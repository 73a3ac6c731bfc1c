/*
 * Builds a Run and a pose track for the attempt under way. The begin event resets both and decides
 * whether the attempt is recorded at all; touch callbacks then append presses and releases while
 * LateUpdate fills the track. `_recording` gates all of it: once it drops, nothing more is added
 * and the pass event offers nothing. A pass that reaches the finish line is scored and handed to
 * BestRun.
 */
#include "game/runs/RunRecorder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/runs/BestRun.h"
#include "game/runs/RunCode.h"
#include "game/runs/RunStamp.h"
#include "game/stage/Role.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/Stage.h"

namespace game {
namespace {

// Where a thumb rests, clear of every in-stage button: the built-in player's presses, which
// come from no pointer, are recorded there.
constexpr glm::ivec2 kThumb{375, 480};

// A nonzero start stage in the settings wins over the progress's current stage.
uint32_t StageNumber() {
  const uint32_t start = SettingInForce().startStage;
  return start != 0 ? start : Game::stage();
}

}  // namespace

void RunRecorder::Start() {
  EvtCenter::On(Evt::stageBegin, this, &RunRecorder::OnStageBegin);
  EvtCenter::On(Evt::stagePass, this, &RunRecorder::OnStagePass);
}

void RunRecorder::OnDestroy() {
  EvtCenter::Off(Evt::stageBegin, this, &RunRecorder::OnStageBegin);
  EvtCenter::Off(Evt::stagePass, this, &RunRecorder::OnStagePass);
}

// Takes the first active picture in the order of the two arrays, which must stay in step because
// they share an index. With none active the pose comes from the role's own node and keeps the
// default picture and flip.
GhostPose RunRecorder::PoseOf(const Role& role) {
  GhostPose pose;
  const engine::Ref<engine::Node>* pics[] = {&role._jump, &role._ball, &role._swing, &role._back,
                                             &role._hang};
  static constexpr RolePic kPics[] = {RolePic::jump, RolePic::ball, RolePic::swing, RolePic::back,
                                      RolePic::hang};
  for (size_t i = 0; i < std::size(pics); ++i) {
    engine::Node* pic = pics[i]->get();
    if (!pic || !pic->activeSelf()) continue;
    pose.pos = glm::vec2(pic->position());
    pose.angle = pic->eulerAngles().z;
    pose.pic = static_cast<uint8_t>(kPics[i]);
    const auto* renderer = pic->GetComponent<engine::SpriteRenderer>();
    pose.flip = renderer && renderer->flipX();
    return pose;
  }
  pose.pos = glm::vec2(role.node()->position());
  pose.angle = role.node()->eulerAngles().z;
  return pose;
}

void RunRecorder::OnStageBegin() {
  // A shared stage's runs are of stage 0, named by the code's hash.
  if (const SharedStage* shared = SharedPlay::Current()) {
    _run = Run{0, shared->hash, RunStamp::SettingsHash(SettingInForce()), 0, {}};
    _track.Clear();
    _clock.Begin();
    _recording = true;
    return;
  }
  const uint32_t stage = StageNumber();
  // A failed read is cached too, as an empty value, so a stage without a readable file is looked
  // up and logged once and not on each attempt.
  auto hash = _stageHashes.find(stage);
  if (hash == _stageHashes.end()) {
    std::string error;
    const std::optional<uint32_t> h = RunStamp::StageHash(stage, &error);
    if (!h) engine::Log("runs: stage {} is not recorded: {}", stage, error);
    hash = _stageHashes.emplace(stage, h).first;
  }
  // The 0 standing in for an absent hash never reaches a best run, since `_recording` stays false
  // for such a stage.
  _run = Run{stage, hash->second.value_or(0), RunStamp::SettingsHash(SettingInForce()), 0, {}};
  _track.Clear();
  _clock.Begin();
  // Frames of another length (--fixed-dt) make another run of the same presses: such an
  // attempt is played, not recorded.
  const bool runTick = RunStamp::IsRunTick(engine::Time::unscaledDeltaTime());
  if (!runTick && !_otherTickLogged) {
    engine::Log("runs: attempts are not recorded in ticks of {} s (runs are of 1/60 s)",
                engine::Time::unscaledDeltaTime());
    _otherTickLogged = true;
  }
  // Stage 0 is refused here because that number marks shared stages, which took the branch above.
  _recording = hash->second.has_value() && stage != 0 && runTick;
}

// Called on every recorded frame, so it returns early while the touch object is the same one;
// otherwise each press would gain another callback. A new touch object gets its own pair.
void RunRecorder::Listen() {
  SimpleTouch* touch = SimpleTouch::Inst();
  if (_listening && _touch.get() == touch) return;
  _listening = true;
  _touch = touch;
  // The callbacks hold a Ref and test it on each call instead of capturing `this`, as they stay in
  // the touch object's lists and may outlast the recorder.
  engine::Ref<RunRecorder> self(this);
  touch->onTouchBegin.push_back([self](glm::vec3) {
    if (RunRecorder* r = self.get()) r->OnPress();
  });
  touch->onTouchEnd.push_back([self](glm::vec3) {
    if (RunRecorder* r = self.get()) r->OnRelease();
  });
}

// A second press while one is down is dropped, as is a release without a press, so the list
// strictly alternates and starts with a press.
void RunRecorder::OnPress() {
  if (!_recording || (!_run.presses.empty() && _run.presses.back().down)) return;
  glm::ivec2 at = kThumb;
  if (engine::Input::GetMouseButton(0)) {
    const glm::vec3 screen = engine::Input::mousePosition();
    at = RunStamp::ToDesign(glm::vec2(screen), glm::vec2(engine::RenderSystem::ScreenSize()));
    // Keeps the position within the range that a run code accepts, however far outside the screen
    // the pointer was.
    at = glm::clamp(at, glm::ivec2(-RunCode::kMaxPos), glm::ivec2(RunCode::kMaxPos));
  }
  _run.presses.push_back({static_cast<uint32_t>(_clock.tick()), true, at});
}

void RunRecorder::OnRelease() {
  // A release whose press came before the attempt began is no part of it.
  if (!_recording || _run.presses.empty() || !_run.presses.back().down) return;
  // The position of a release is a filler: the replay script writes "up" without one.
  _run.presses.push_back({static_cast<uint32_t>(_clock.tick()), false, {0, 0}});
}

void RunRecorder::LateUpdate() {
  if (!_recording) return;
  Listen();
  // Found once the attempt shows them: the play field is hidden when the stage begins.
  engine::Scene& scene = engine::Scene::Current();
  if (!_stage) _stage = scene.FindComponent<Stage>();
  if (!_role) _role = scene.FindComponent<Role>();
  // While the clock is still, it is only stepped and no pose is stored.
  if (_clock.still()) {
    _clock.Step();
    return;
  }
  const uint64_t tick = _clock.tick();
  // Tick 216000 is still recorded, tick 216001 ends the recording, and so does the 20000th press.
  // The attempt is then lost as a whole: a later pass finds `_recording` false and offers nothing.
  if (tick > RunCode::kMaxTicks || _run.presses.size() >= RunCode::kMaxPresses) {
    _recording = false;
    return;
  }
  // The track's index is the tick. With 10 poses stored and the clock at 12, the loop adds the
  // same pose for ticks 10, 11 and 12; a tick that already has its pose is skipped. A hero found
  // late fills the ticks before it in the same way.
  if (_role && tick >= _track.size()) {
    const GhostPose pose = PoseOf(*_role);
    // A tick that ran no update of ours (a catch-up) holds the pose.
    while (_track.size() <= tick) _track.Add(pose);
  }
}

void RunRecorder::OnStagePass() {
  if (!_recording) return;
  // Cleared before the checks, so a repeated pass event cannot offer the attempt twice. A press
  // still held at the pass stays in the run without a release.
  _recording = false;
  // A stage skipped by a video was not played to its line.
  engine::Node* hero = _role ? _role->node() : nullptr;
  if (!_stage || !hero || hero->position().x < _stage->succPos().x) return;
  _run.ticks = static_cast<uint32_t>(_clock.tick());
  BestRun best;
  best.run = _run;
  best.time = Stage::time();
  const SharedStage* shared = SharedPlay::Current();
  best.stars = (shared ? SharedPlay::CountStars(*shared, best.time, Stage::buddyRescueNum(),
                                                Stage::allRescueNum())
                       : Cfg::CountStars(Game::stage(), best.time, Stage::buddyRescueNum(),
                                         Stage::allRescueNum()))
                   .count();
  best.track = _track.bytes();
  BestRun::Offer(best);
}

}  // namespace game
