#include "game/stage/Stage.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/BitHash.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/BaseFunc.h"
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
#include "game/stage/Board.h"
#include "game/stage/Buddy.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/EffectGenerator.h"
#include "game/stage/FailLine.h"
#include "game/stage/Guide.h"
#include "game/stage/Hook.h"
#include "game/stage/Role.h"
#include "game/stage/Rope.h"
#include "game/stage/SlideHook.h"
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
constexpr int32_t kStageSkipBegin = Id(AnalysisEvt::analysis_stage_skip_begin);
constexpr int32_t kStageFinishBegin = Id(AnalysisEvt::analysis_stage_finish_begin);
constexpr float kSkippedTime = 999;

}  // namespace

Stage::AdShow Stage::_showAd = &Ad::Show;
Stage::PanelOpen Stage::_openPanel;

void Stage::WireScreens(Screens screens) {
  _screens = std::move(screens);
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

std::shared_ptr<engine::PhysicsMaterial2D> Stage::GetMat(StagePhysicsMaterial name) {
  auto& mats = _inst()->_mats;
  auto it = mats.find(name);
  return it == mats.end() ? nullptr : it->second;
}

engine::Node* Stage::roleNode() const { return _role ? _role->node() : nullptr; }

// --- creation and boot ---

void Stage::Awake() {
  if (_content) _content->SetActive(false);
  EvtCenter::On(Evt::nextStage, this, &Stage::StartStage);
  MakeHeroAndRope();
}

void Stage::OnDestroy() {
  EvtCenter::Off(Evt::nextStage, this, &Stage::StartStage);
  // The time scale is the whole run's.
  Unhold();
}

void Stage::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

void Stage::MakeHeroAndRope() {
  // The referee needs a hero and a rope to talk to, so a missing template still leaves a
  // bare one (after the loader's log line).
  auto make = [this](engine::Node* root, const char* path, const char* name) -> engine::Node* {
    engine::Node* parent = root ? root : node();
    if (root) BaseFunc::RemoveChildren(root);
    if (auto tpl = engine::Resources::Load<engine::Template>(path))
      if (engine::Node* made = tpl->Instantiate(parent, true)) return made;
    return engine::Node::Create(name, parent);
  };
  _role = BaseFunc::AddMissComponent<Role>(make(_roleRoot.get(), "stageObj/role", "role"));
  _rope = BaseFunc::AddMissComponent<Rope>(make(_ropeRoot.get(), "stageObj/rope", "rope"));
  _mats.clear();
  for (StagePhysicsMaterial name : engine::EnumMembers<StagePhysicsMaterial>()) {
    if (name == StagePhysicsMaterial::none) continue;
    _mats[name] = engine::Resources::Load<engine::PhysicsMaterial2D>(
        fmt::format("physicsMat/{}", engine::EnumName(name)));
  }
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
  engine::Ref<Stage> self(this);
  CheckShowInterAd(kStageStartAd, [self](AdRet) {
    if (Stage* s = self.get()) s->BeginStage(true);
  });
}

void Stage::BeginStage(bool load) {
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
  _timing = true;
  if (_camera) _camera->passing(false);
  Audio::RandomBG();
  EnableAdBtn(false);
  if (_camera) _camera->StopFollow(roleNode());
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
  if (_role) _role->Go();
  _openPanel(PanelName::stagePanel, {});
}

std::shared_ptr<const engine::Sprite> Stage::ChapterBackground(uint32_t chapter) {
  // Asked from the panels: a scene without a play field gets none made for it.
  const Stage* self = _instance ? _instance.get() : engine::Scene::Current().FindComponent<Stage>();
  if (!self || self->_bgs.empty() || chapter == 0) return nullptr;
  // The scene lists one background per chapter; a game longer than the list starts over.
  return self->_bgs[(chapter - 1) % self->_bgs.size()];
}

void Stage::ShowChapter(uint32_t stage) {
  const uint32_t chapter = Chapter::Of(stage);
  if (auto bg = ChapterBackground(chapter); bg && _bg) _bg->sprite(bg);
  if (Chapter::IsFirstStage(stage))
    _screens.floatTip(
        Lang::Str(StrName::chapterTitle, {Chapter::Number(chapter), Chapter::Name(chapter)}), 0);
}

void Stage::Update() {
  TraceState();
  if (!_timing) return;
  time(_time + engine::Time::deltaTime());
  UpdateProgress();
}

void Stage::TraceState() {
  if (!engine::Trace::Enabled() || engine::Time::tickCount() % kStateTraceFrames != 0) return;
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
  const float x = std::max(roleNode()->position().x, s);
  progress((x - s) / (e - s));
}

void Stage::CheckShowInterAd(int32_t succID, std::function<void(AdRet)> continuation) {
  const Setting& setting = SettingInForce();
  if (succID == kStageStartAd) {
    ++_stageCnt;
    if (Game::maxStage() <= setting.maxNoInterADStage || _stageCnt < setting.showAdStageNum) {
      continuation(AdRet::showed);
      return;
    }
    _stageCnt = 0;
  } else if (succID == kFailAd) {
    ++_deadCnt;
    if (_deadCnt < setting.showAdDeadNum) {
      continuation(AdRet::showed);
      return;
    }
  }
  _timing = false;
  engine::Ref<Stage> self(this);
  _showAd(AdType::inter, [self, succID, continuation = std::move(continuation)](AdRet ret) {
    Stage* s = self.get();
    if (!s) return;
    if (ret == AdRet::showed) {
      Flurry::OnEvt(succID);
      s->_deadCnt = 0;
    }
    s->_timing = true;
    continuation(ret);
  });
}

void Stage::OnStageFail() {
  engine::Trace::Write("stage", fmt::format("fail {}", _loadedStage));
  engine::Ref<Stage> self(this);
  CheckShowInterAd(kFailAd, [self](AdRet) {
    if (Stage* s = self.get()) {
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
  if (_passCoroutine) StopRoutine(_passCoroutine);
  _passCoroutine = StartRoutine(PassRoutine(skip));
}

engine::Routine Stage::PassRoutine(bool skip) {
  _timing = false;
  if (skip) _time = kSkippedTime;
  if (Game::maxStage() == 0) Game::maxStage(Game::stage());
  EvtCenter::Emit(Evt::stagePass);
  const uint32_t oldStar = Game::totalStar();
  // A skipped stage earns the star for finishing only.
  StageStars stars;
  if (!skip) {
    engine::Node* hero = roleNode();
    if (_passAni && hero) _passAni->position(hero->position());
    stars = Cfg::CountStars(Game::stage(), _time, _buddyRescueNum, _allRescueNum);
    if (_camera) _camera->passing(true);
    if (_role) _role->passing(true);
    EffectGenerator::GenPassEffect(hero, _passAni.get());
    Audio::PlayEffect(AudioName::finish, 1.0f, false);
    co_await engine::WaitSeconds(SettingInForce().passTime);
  }
  const uint32_t stage = Game::stage();
  const uint32_t star = stars.count();
  Game::SetStageStar(stage, star);
  engine::Trace::Write("stage", fmt::format("pass {} {}", stage, star));
  const uint32_t oldStage = stage;
  const Setting& setting = SettingInForce();
  if (!setting.repeatStage && stage < setting.maxStage) {
    Flurry::OnEvt(kStageFinishBegin + static_cast<int32_t>(stage));
    Game::stage(stage + 1);
  }
  if (_role) _role->Reset();
  _passCoroutine = {};
  // The result shows the stars stored here, not a count of its own.
  _openPanel(PanelName::balancePanel, {oldStage, oldStar, stars.rescue, stars.time});
}

void Stage::OnAdClick() {
  Stage* self = _inst();
  self->_timing = false;
  engine::Time::timeScale(0);
  Flurry::OnEvt(kSkipVideoBtn);
  engine::Ref<Stage> ref(self);
  _showAd(AdType::video, [ref](AdRet ret) {
    if (Stage* s = ref.get()) {
      s->OnSkipVideo(ret);
    } else {
      engine::Time::timeScale(1);
    }
  });
}

void Stage::OnSkipVideo(AdRet ret) {
  engine::Time::timeScale(1);
  if (ret != AdRet::showed) {
    _timing = true;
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
  return self && self->_paused;
}

bool Stage::playing() {
  Stage* self = _inst();
  return self && self->_timing && !self->_paused && !self->_passCoroutine && self->_content &&
         self->_content->activeSelf();
}

bool Stage::Pause() {
  if (!playing()) return false;
  Stage* self = _inst();
  self->_paused = true;
  self->_timing = false;
  self->_pausedScale = engine::Time::timeScale();
  engine::Time::timeScale(0);
  _openPanel(PanelName::pausePanel, {});
  return true;
}

void Stage::Unhold() {
  if (!_paused) return;
  _paused = false;
  engine::Time::timeScale(_pausedScale);
}

void Stage::Resume() {
  Stage* self = _inst();
  if (!self || !self->_paused) return;
  self->Unhold();
  self->_timing = true;
  _screens.close(PanelName::pausePanel, {});
}

void Stage::Restart() {
  Stage* self = _inst();
  if (!self || !self->_paused) return;
  self->Unhold();
  const bool adBtn = self->_adBtn;
  _screens.close(PanelName::pausePanel, {});
  self->BeginStage(false);
  if (adBtn) self->EnableAdBtn(true);
}

void Stage::Home() {
  Stage* self = _inst();
  if (!self || !self->_paused) return;
  self->Unhold();
  self->_timing = false;
  if (self->_role) self->_role->Reset();
  _screens.close(PanelName::pausePanel, {});
  LeaveStage();
  _screens.open(PanelName::mainPanel, {});
}

// --- loading ---

engine::Node* Stage::PrepareStage() {
  if (_stageRoot) BaseFunc::RemoveChildren(_stageRoot.get());
  _stub.reset();
  _hookRoot.reset();
  _guide.reset();
  const uint32_t startStage = SettingInForce().startStage;
  const uint32_t n = startStage != 0 ? startStage : Game::stage();
  _loadedStage = n;
  const std::string path = fmt::format("stages/stage{}", n);
  const std::string file = path + ".json";
  std::string error;
  auto tpl = engine::Resources::TryLoad<engine::Template>(path, &error);
  // Built under a hidden holder, so that nothing of it wakes before the attempt begins.
  engine::Node* holder = engine::Node::Create("loading", _stageRoot ? _stageRoot.get() : node());
  holder->SetActive(false);
  engine::Node* root = tpl ? tpl->Instantiate(holder, true, &error) : nullptr;
  const StageStub* stub = root ? root->GetComponent<StageStub>() : nullptr;
  if (root && !stub) {
    error = fmt::format("{}: /components: no StageStub on the root", file);
  } else if (stub && (!stub->_succLine || !stub->_failLine)) {
    error = fmt::format("{}: {}/{}: not set", file, StubPath(*tpl),
                        stub->_succLine ? "_failLine" : "_succLine");
  }
  if (!error.empty()) {
    // The loader's own messages name the file; a missing file is only named by its path.
    if (error.rfind(file, 0) != 0) error = fmt::format("{}: /: {}", file, error);
    engine::Log("stage {} cannot be loaded: {}", n, error);
    engine::Object::Destroy(holder);
    return nullptr;
  }
  return root;
}

std::string Stage::StubPath(const engine::Template& tpl) {
  const engine::Json& components = tpl.json().value("components", engine::Json::array());
  for (size_t i = 0; components.is_array() && i < components.size(); ++i)
    if (components[i].is_object() && components[i].value("type", "") == "StageStub")
      return fmt::format("/components/{}", i);
  return "/components";
}

void Stage::OnStageError() {
  engine::Trace::Write("stage", fmt::format("error {}", _loadedStage));
  _timing = false;
  LeaveStage();
  _screens.closeAll();
  _openPanel(PanelName::mainPanel, {});
  _screens.floatTip(Lang::Str(StrName::stageLoadFail, {_loadedStage}), 0);
}

void Stage::LoadStage(engine::Node* prepared) {
  engine::Node* holder = prepared->parent();
  prepared->SetParent(_stageRoot ? _stageRoot.get() : node(), true);
  engine::Object::Destroy(holder);
  engine::Trace::Write("stage", fmt::format("load {}", _loadedStage));
  StageStub* stub = prepared->GetComponent<StageStub>();
  _hookRoot = stub->_hookRoot;
  auto each = [](const engine::Ref<engine::Node>& parent, auto&& fn) {
    if (!parent) return;
    // Children may be added by a piece's Init; only the template's own count.
    std::vector<engine::Ref<engine::Node>> kids;
    for (auto& child : parent->children()) kids.emplace_back(child.get());
    for (auto& kid : kids)
      if (kid) fn(kid.get());
  };
  each(stub->_hookRoot, [this](engine::Node* n) {
    Hook* hook = BaseFunc::AddMissComponent<Hook>(n);
    hook->Init();
    AdjustShadow(n, hook->_shadow.get(), Layer::stage);
    if (auto* slide = n->GetComponent<SlideHook>()) slide->Init();
  });
  each(stub->_boardRoot, [this](engine::Node* n) {
    Board* board = BaseFunc::AddMissComponent<Board>(n);
    board->Init(_mats, _boardBroked);
    AdjustShadow(n, board->_shadow.get(), Layer::stage);
  });
  each(stub->_tunnelRoot, [this](engine::Node* n) {
    Tunnel* tunnel = BaseFunc::AddMissComponent<Tunnel>(n);
    tunnel->Init();
    AdjustShadow(n, tunnel->_shadow.get(), Layer::stage);
  });
  uint32_t buddies = 0;
  each(stub->_buddyRoot, [&buddies](engine::Node* n) {
    BaseFunc::AddMissComponent<Buddy>(n)->Init();
    ++buddies;
  });
  allRescueNum(buddies);
  if (stub->_guide) {
    Guide* guide = BaseFunc::AddMissComponent<Guide>(stub->_guide->node());
    guide->Init();
    _guide = guide;
  }
  engine::Node* succLine = stub->_succLine->node();
  SuccLine* succ = BaseFunc::AddMissComponent<SuccLine>(succLine);
  succ->Init();
  AdjustShadow(succLine, succ->_shadow.get(), Layer::stage);
  _succPos = succLine->position();
  engine::Node* failLine = stub->_failLine->node();
  BaseFunc::AddMissComponent<FailLine>(failLine);
  _failPos = failLine->position();
  _stub = stub;
}

void Stage::ResetPieces() {
  if (!_stub) return;
  auto reset = [](const engine::Ref<engine::Node>& parent, auto tag) {
    using Piece = typename decltype(tag)::type;
    if (!parent) return;
    for (auto& child : parent->children())
      if (Piece* piece = child->GetComponent<Piece>()) piece->Reset();
  };
  reset(_stub->_hookRoot, std::type_identity<SlideHook>{});
  reset(_stub->_boardRoot, std::type_identity<Board>{});
  reset(_stub->_buddyRoot, std::type_identity<Buddy>{});
}

void Stage::AdjustShadow(engine::Node* node, engine::Node* shadow, Layer dstLayer) {
  if (!shadow) return;
  const glm::vec2 offset = SettingInForce().stageShadowOffset;
  shadow->position(node->position() + glm::vec3(offset.x, offset.y, 0));
  if (auto layer = engine::Layers::IndexOf(engine::EnumName(dstLayer))) shadow->layer(*layer);
  auto* render = shadow->GetOrAddComponent<engine::SpriteRenderer>();
  render->sortingOrder(-1);
  render->color(SettingInForce().shadowColor);
  if (const auto* own = node->GetComponent<engine::SpriteRenderer>()) render->sprite(own->sprite());
}

}  // namespace game
