// The referee's side of Stage: properties, boot, the attempt from its start to its pass or
// fail, ads and the pause. Loading a stage is in StageLoading.cpp.
#include "game/stage/Stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/BitHash.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/progress/Cfg.h"
#include "game/progress/Chapter.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/services/Ad.h"
#include "game/services/AnalysisEvt.h"
#include "game/services/Audio.h"
#include "game/services/Flurry.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/EffectGenerator.h"
#include "game/stage/Role.h"
#include "game/stage/Rope.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/StageStub.h"
#include "game/stage/SuccLine.h"
#include "game/stage/Tunnel.h"

namespace game {
namespace {

constexpr int32_t Id(AnalysisEvt evt) { return static_cast<int32_t>(evt); }

constexpr int32_t kStageStartAd = Id(AnalysisEvt::analysis_ad_by_nextlv_video_finish);
constexpr int32_t kFailAd = Id(AnalysisEvt::analysis_ad_by_dead_video_finish);
constexpr int32_t kSkipVideoBtn = Id(AnalysisEvt::analysis_ad_by_skip_video_btn);
constexpr int32_t kSkipVideoFinish = Id(AnalysisEvt::analysis_ad_by_skip_video_finish);
// This and the next are bases to which the stage number is added, so skipping stage 7 reports
// kStageSkipBegin + 7.
constexpr int32_t kStageSkipBegin = Id(AnalysisEvt::analysis_stage_skip_begin);
constexpr int32_t kStageFinishBegin = Id(AnalysisEvt::analysis_stage_finish_begin);
constexpr float kSkippedTime = 999;

}  // namespace

Stage::AdShow Stage::_showAd = &Ad::Show;
// Empty until WireScreens fills it, so that call must come before the first attempt, which ends
// its start by opening a panel.
Stage::PanelOpen Stage::_openPanel;

void Stage::WireScreens(Screens screens) {
  _screens = std::move(screens);
  // Copied from the member, since the parameter has just been moved from.
  _openPanel = _screens.open;
}

void Stage::Describe(engine::TypeBuilder<Stage>& t) {
  t.Field("_content", &Stage::_content)
      .Field("_camera", &Stage::_camera)
      .Field("_stageRoot", &Stage::_stageRoot)
      .Field("_ropeRoot", &Stage::_ropeRoot)
      .Field("_roleRoot", &Stage::_roleRoot)
      .Field("_passAni", &Stage::_passAni)
      .Field("_bg", &Stage::_bg)
      .Field("_bgs", &Stage::_bgs)
      .Field("_boardBroked", &Stage::_boardBroked);
}

// --- properties ---

float Stage::time() { return _inst()->_time; }

// Emits on every call, even for an equal value; Update comes through here, so listeners hear it
// each frame of play.
void Stage::time(float v) {
  _inst()->_time = v;
  EvtCenter::Emit(Evt::stageTimeChg);
}

uint32_t Stage::buddyRescueNum() { return _inst()->_buddyRescueNum; }

void Stage::buddyRescueNum(uint32_t v) {
  _inst()->_buddyRescueNum = v;
  EvtCenter::Emit(Evt::buddyRescue);
}

uint32_t Stage::allRescueNum() { return _inst()->_allRescueNum; }

void Stage::allRescueNum(uint32_t v) { _inst()->_allRescueNum = v; }

float Stage::progress() { return _inst()->_progress; }

// Unlike time, this stays silent when the value is unchanged, as when the hero is still behind the
// start.
void Stage::progress(float v) {
  Stage* self = _inst();
  if (self->_progress == v) return;
  self->_progress = v;
  EvtCenter::Emit(Evt::progressChg);
}

engine::Camera* Stage::camera() {
  CameraFollow* follow = _inst()->_camera.get();
  return follow ? follow->GetComponent<engine::Camera>() : nullptr;
}

engine::Node* Stage::roleNode() const { return _role ? _role->node() : nullptr; }

// --- creation and boot ---

void Stage::Awake() {
  // The play field sleeps until BeginStage has placed the hero and wakes it.
  if (_content) _content->SetActive(false);
  EvtCenter::On(Evt::nextStage, this, &Stage::StartStage);
  MakeHeroAndRope();
}

void Stage::OnDestroy() {
  EvtCenter::Off(Evt::nextStage, this, &Stage::StartStage);
  // The time scale is the whole run's.
  Unhold();
}

// Only the way out is handled: coming back leaves the pause panel up until the player resumes,
// restarts or goes home.
void Stage::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

void Stage::InitStage() { _inst()->DoInit(); }

void Stage::DoInit() {
  if (_camera) {
    _camera->Init();
    _camera->StartFollow(_role.get());
  }
  if (_rope) _rope->Init();
  if (_role) _role->Init(this);
}

// --- a stage attempt ---

void Stage::StartStage(const EvtArgs&) {
  // The ad may end after this stage is gone, so the callback holds a Ref and checks it instead of
  // using a bare pointer.
  engine::Ref<Stage> self(this);
  CheckShowInterAd(kStageStartAd, [self](AdRet) {
    if (Stage* s = self.get()) s->BeginStage(true);
  });
}

// Starts an attempt, with a newly built stage when `load` is set, else on the pieces already
// there. A failed build returns before any event, counter or piece is touched.
void Stage::BeginStage(bool load) {
  // The next stage can be asked for from a pause, so the time scale is given back first; otherwise
  // the new attempt would stand still.
  Unhold();
  // The stage is built, still asleep, before anything of the attempt happens: one that
  // cannot be played never starts (its success line would pass the hero at once).
  engine::Node* prepared = load ? PrepareStage() : nullptr;
  if (load && !prepared) {
    OnStageError();
    return;
  }
  EvtCenter::Emit(Evt::stageBegin);
  time(0);
  buddyRescueNum(0);
  _attempt = AttemptState::playing;
  if (_camera) _camera->passing(false);
  Audio::RandomBG();
  EnableAdBtn(false);
  // The camera lets go before the hero is moved and takes it up again once it stands at the start.
  if (_camera) _camera->StopFollow(roleNode());
  // The hero lets go of its hook here, before the pieces that hook belongs to are loaded or reset.
  if (_role) _role->Reset();
  if (load) {
    LoadStage(prepared);
    ShowChapter(_loadedStage);
  } else {
    ResetPieces();
  }
  if (_stub && _stub->_startPos && roleNode()) {
    roleNode()->position(_stub->_startPos->position());
    // Back at the start at once, not swept there across the screen.
    roleNode()->SnapDrawnPose();
  }
  if (_camera) _camera->StartFollow(_role.get());
  if (_content) _content->SetActive(true);
  // Play starts only now, with the hero at the start and the play field awake.
  if (_role) _role->Go();
  _openPanel(PanelName::stagePanel, {});
}

std::shared_ptr<const engine::Sprite> Stage::ChapterBackground(uint32_t chapter) {
  // Asked from the panels: a scene without a play field gets none made for it.
  const Stage* self = _instance ? _instance.get() : engine::Scene::Current().FindComponent<Stage>();
  // Chapters count from 1, so 0 is turned away before the subtraction below could wrap. With three
  // backgrounds, chapter 4 gives index 3 % 3 = 0, the first one again.
  if (!self || self->_bgs.empty() || chapter == 0) return nullptr;
  // The scene lists one background per chapter; a game longer than the list starts over.
  return self->_bgs[(chapter - 1) % self->_bgs.size()];
}

// Every load sets the background, but the title tip appears only on a chapter's first stage.
void Stage::ShowChapter(uint32_t stage) {
  const uint32_t chapter = Chapter::Of(stage);
  if (auto bg = ChapterBackground(chapter); bg && _bg) _bg->sprite(bg);
  // At the foot of the screen, over the fail line: the hero starts high and falls, and the
  // hooks and buddies it needs hang above.
  constexpr float kChapterTipDelta = -4.05f;
  if (Chapter::IsFirstStage(stage))
    _screens.floatTip(
        [chapter] {
          return Lang::Str(StrName::chapterTitle,
                           {Chapter::Number(chapter), Chapter::Name(chapter)});
        },
        kChapterTipDelta);
}

void Stage::Update() {
  // Comes before the attempt check, so the trace goes on through pauses, ads and results too.
  TraceState();
  if (_attempt != AttemptState::playing) return;
  time(_time + engine::Time::deltaTime());
  UpdateProgress();
}

void Stage::TraceState() {
  if (!engine::Trace::Enabled() || engine::Time::tickCount() % kStateTraceFrames != 0) return;
  // The attempt's clock seeds the hash of the physics state, so a difference in either shows in
  // the trace.
  const uint64_t h = engine::HashBits(engine::kBitHashSeed, _time);
  engine::Trace::Write("state",
                       fmt::format("{:016x}", engine::PhysicsWorld::Current().StateHash(h)));
}

void Stage::UpdateProgress() {
  if (!_stub || !_stub->_startPos || !_stub->_succLine || !roleNode()) return;
  const float s = _stub->_startPos->position().x;
  const float e = _stub->_succLine->node()->position().x;
  // A success line on the start position leaves no way to measure.
  if (e == s) return;
  // Behind the start counts as the start. With the start at 2 and the line at 12, a hero at 7
  // gives 0.5 and one at -1 gives 0.
  const float x = std::max(roleNode()->position().x, s);
  progress((x - s) / (e - s));
}

// Runs `continuation` at once when no ad is due, else after the ad, whether or not it was shown.
// Without an ad it still receives `showed`, so that value doesn't prove that one ran.
void Stage::CheckShowInterAd(int32_t succID, std::function<void(AdRet)> continuation) {
  // A maker trying a draft again and again is not shown ads between the tries.
  if (const SharedStage* shared = SharedPlay::Current(); shared && shared->rehearsal) {
    continuation(AdRet::showed);
    return;
  }
  const Setting& setting = SettingInForce();
  if (succID == kStageStartAd) {
    // Counted even while the player is within the ad-free stages, so the first stage beyond them
    // may show an ad straight away.
    ++_stageCnt;
    if (Game::maxStage() <= setting.maxNoInterADStage || _stageCnt < setting.showAdStageNum) {
      continuation(AdRet::showed);
      return;
    }
    _stageCnt = 0;
  } else if (succID == kFailAd) {
    // With showAdDeadNum at 3, the first two fails go straight on and the third asks for an ad.
    // The count returns to 0 only when an ad was really shown, so after a failed request the next
    // fail asks again.
    ++_deadCnt;
    if (_deadCnt < setting.showAdDeadNum) {
      continuation(AdRet::showed);
      return;
    }
  }
  // Leaving `playing` stops the attempt's clock and makes Pause refuse while the ad is up.
  _attempt = AttemptState::interstitial;
  engine::Ref<Stage> self(this);
  _showAd(AdType::inter, [self, succID, continuation = std::move(continuation)](AdRet ret) {
    Stage* s = self.get();
    if (!s) return;
    if (ret == AdRet::showed) {
      Flurry::OnEvt(succID);
      s->_deadCnt = 0;
    }
    // Set before the continuation, which may begin a new attempt and must have the last word on
    // the state.
    s->_attempt = AttemptState::playing;
    continuation(ret);
  });
}

void Stage::OnStageFail() {
  engine::Trace::Write("stage", fmt::format("fail {}", _loadedStage));
  engine::Ref<Stage> self(this);
  CheckShowInterAd(kFailAd, [self](AdRet) {
    if (Stage* s = self.get()) {
      // The same stage again, without loading. BeginStage hides the skip button, so it is shown
      // afterwards: a player is offered the skip only after failing.
      s->BeginStage(false);
      s->EnableAdBtn(true);
    }
  });
}

void Stage::EnableAdBtn(bool enable) {
  _adBtn = enable;
  EvtCenter::Emit(Evt::showStageAD, {enable});
}

void Stage::OnStagePass(bool skip) {
  // A skip video can finish during the celebration of a real pass; stopping that routine keeps one
  // attempt from being passed twice.
  if (_passCoroutine) StopRoutine(_passCoroutine);
  _passCoroutine = StartRoutine(PassRoutine(skip));
}

// Carries a pass from the finish to the result panel. A real pass counts its stars and celebrates
// for passTime before anything is stored; a skip goes through without waiting.
engine::Routine Stage::PassRoutine(bool skip) {
  _attempt = AttemptState::passing;
  if (skip) _time = kSkippedTime;
  // A shared stage is none of the hundred: their progress stays as it was.
  const SharedStage* shared = SharedPlay::Current();
  if (Game::maxStage() == 0 && !shared) Game::maxStage(Game::stage());
  EvtCenter::Emit(Evt::stagePass);
  // Read before the new stars are stored, so the result panel gets the total from before this
  // pass.
  const uint32_t oldStar = Game::totalStar();
  // A skipped stage earns the star for finishing only.
  StageStars stars;
  if (!skip) {
    engine::Node* hero = roleNode();
    if (_passAni && hero) _passAni->position(hero->position());
    stars = shared ? SharedPlay::CountStars(*shared, _time, _buddyRescueNum, _allRescueNum)
                   : Cfg::CountStars(Game::stage(), _time, _buddyRescueNum, _allRescueNum);
    if (_camera) _camera->passing(true);
    if (_role) _role->passing(true);
    EffectGenerator::GenPassEffect(hero, _passAni.get());
    Audio::PlayEffect(AudioName::finish, 1.0f, false);
    co_await engine::WaitSeconds(SettingInForce().passTime);
  }
  const uint32_t stage = Game::stage();
  const uint32_t star = stars.count();
  // Game::stage may move on below, but the result panel must be told the stage just passed.
  const uint32_t oldStage = stage;
  const Setting& setting = SettingInForce();
  if (shared) {
    SharedPlay::StoreStars(shared->hash, star);
    engine::Trace::Write("stage", fmt::format("pass shared {:08x} {}", shared->hash, star));
  } else {
    Game::SetStageStar(stage, star);
    engine::Trace::Write("stage", fmt::format("pass {} {}", stage, star));
  }
  // Repeat mode and the last stage stay where they are; otherwise the next start loads the
  // following stage.
  if (!shared && !setting.repeatStage && stage < setting.maxStage) {
    Flurry::OnEvt(kStageFinishBegin + static_cast<int32_t>(stage));
    Game::stage(stage + 1);
  }
  if (_role) _role->Reset();
  // Cleared by the routine itself at its end, so the next pass finds nothing to stop.
  _passCoroutine = {};
  _attempt = AttemptState::result;
  // The result shows the stars stored here, not a count of its own.
  _openPanel(PanelName::balancePanel, {oldStage, oldStar, stars.rescue, stars.time});
}

void Stage::OnAdClick() {
  Stage* self = _inst();
  // Saved before it is overwritten: the click may come during play or during a celebration, and an
  // unfinished video returns to whichever it was.
  self->_beforeVideo = self->_attempt;
  self->_attempt = AttemptState::skipVideo;
  engine::Time::timeScale(0);
  Flurry::OnEvt(kSkipVideoBtn);
  engine::Ref<Stage> ref(self);
  _showAd(AdType::video, [ref](AdRet ret) {
    if (Stage* s = ref.get()) {
      s->OnSkipVideo(ret);
    } else {
      // The time scale outlives the stage, so it is restored even when the stage went away during
      // the video.
      engine::Time::timeScale(1);
    }
  });
}

void Stage::OnSkipVideo(AdRet ret) {
  engine::Time::timeScale(1);
  if (ret != AdRet::showed) {
    // Back to what the video interrupted: play goes on, a celebration waits on.
    _attempt = _beforeVideo;
    return;
  }
  Flurry::OnEvt(kSkipVideoFinish);
  Flurry::OnEvt(kStageSkipBegin + static_cast<int32_t>(Game::stage()));
  OnStagePass(true);
}

void Stage::LeaveStage() {
  Stage* self = _inst();
  if (self->_content) self->_content->SetActive(false);
  _screens.close(PanelName::stagePanel, {});
}

// --- pause ---

bool Stage::paused() {
  Stage* self = _inst();
  return self && self->_attempt == AttemptState::paused;
}

// LeaveStage puts the content to sleep without changing the attempt, so the state alone does not
// prove that play is on screen.
bool Stage::playing() {
  Stage* self = _inst();
  return self && self->_attempt == AttemptState::playing && self->_content &&
         self->_content->activeSelf();
}

AttemptState Stage::attempt() {
  Stage* self = _inst();
  return self ? self->_attempt : AttemptState::idle;
}

bool Stage::Pause() {
  // Also turns away a second pause, which would otherwise save the scale of 0 and leave time
  // stopped after resuming.
  if (!playing()) return false;
  Stage* self = _inst();
  self->_attempt = AttemptState::paused;
  self->_pausedScale = engine::Time::timeScale();
  engine::Time::timeScale(0);
  _openPanel(PanelName::pausePanel, {});
  return true;
}

// Does nothing unless paused, so it can be called freely. It leaves the attempt idle, and a caller
// that goes on playing sets the next state itself.
void Stage::Unhold() {
  if (_attempt != AttemptState::paused) return;
  _attempt = AttemptState::idle;
  engine::Time::timeScale(_pausedScale);
}

void Stage::Resume() {
  Stage* self = _inst();
  if (!self || !paused()) return;
  self->Unhold();
  self->_attempt = AttemptState::playing;
  _screens.close(PanelName::pausePanel, {});
}

void Stage::Restart() {
  Stage* self = _inst();
  if (!self || !paused()) return;
  self->Unhold();
  // Read before BeginStage, which switches the button off; a skip already offered survives the
  // restart. Going straight to BeginStage also means a restart neither counts as a fail nor asks
  // for an ad.
  const bool adBtn = self->_adBtn;
  _screens.close(PanelName::pausePanel, {});
  self->BeginStage(false);
  if (adBtn) self->EnableAdBtn(true);
}

void Stage::Home() {
  Stage* self = _inst();
  if (!self || !paused()) return;
  // Time must run again before the main panel opens, as nothing after this restores the scale.
  self->Unhold();
  if (self->_role) self->_role->Reset();
  _screens.close(PanelName::pausePanel, {});
  LeaveStage();
  _screens.open(PanelName::mainPanel, {});
}

}  // namespace game
