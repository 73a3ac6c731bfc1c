// The stage's loading: the hero and rope made once, a stage template built, checked, woken
// and set up piece by piece from the table of piece kinds, and its pieces reset in place.
// The referee's side of Stage is in Stage.cpp.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "game/core/BaseFunc.h"
#include "game/core/InForce.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/stage/Buddy.h"
#include "game/stage/FailLine.h"
#include "game/stage/Guide.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/PieceSetup.h"
#include "game/stage/Role.h"
#include "game/stage/Rope.h"
#include "game/stage/Stage.h"
#include "game/stage/StageStub.h"
#include "game/stage/SuccLine.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/Tip.h"

namespace game {

std::shared_ptr<engine::PhysicsMaterial2D> Stage::GetMat(StagePhysicsMaterial name) {
  auto& mats = _inst()->_mats;
  auto it = mats.find(name);
  return it == mats.end() ? nullptr : it->second;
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
  } else if (const char* missing = stub ? MissingRoot(*stub) : nullptr) {
    error = fmt::format("{}: {}/{}: not set", file, StubPath(*tpl), missing);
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

const char* Stage::MissingRoot(const StageStub& stub) {
  // Without its lines a stage would pass or fail at once; without its start the hero and the
  // clock begin anywhere; without its buddy root no rescue counts and the rescue star would
  // be free.
  if (!stub._succLine) return "_succLine";
  if (!stub._failLine) return "_failLine";
  if (!stub._startPos) return "_startPos";
  if (!stub._buddyRoot) return "_buddyRoot";
  return nullptr;
}

void Stage::OnStageError() {
  engine::Trace::Write("stage", fmt::format("error {}", _loadedStage));
  _attempt = AttemptState::idle;
  LeaveStage();
  PanelMgr::CloseAll();
  _openPanel(PanelName::mainPanel, {});
  Tip::Float(Lang::Str(StrName::stageLoadFail, {_loadedStage}), 0);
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
  PieceSetup setup;
  setup.mats = &_mats;
  setup.broked = _boardBroked;
  setup.rescue = [] {
    buddyRescueNum(buddyRescueNum() + 1);
    return RescueCount{buddyRescueNum(), allRescueNum()};
  };
  setup.camera = [] { return camera(); };
  // Root by root in the table's order, each child taking the kinds of its root in turn.
  std::vector<engine::Ref<engine::Node> StageStub::*> roots;
  for (const PieceKind& kind : PieceKinds())
    if (std::find(roots.begin(), roots.end(), kind.root) == roots.end()) roots.push_back(kind.root);
  uint32_t buddies = 0;
  for (auto root : roots) {
    each(stub->*root, [&](engine::Node* n) {
      for (const PieceKind& kind : PieceKinds()) {
        if (kind.root != root) continue;
        engine::Component* piece = kind.load(n, setup);
        if (!piece) continue;
        AdjustShadow(n, kind.shadow(piece), Layer::stage);
        if (dynamic_cast<Buddy*>(piece)) ++buddies;
      }
    });
  }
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
  for (const PieceKind& kind : PieceKinds()) {
    const engine::Ref<engine::Node>& parent = _stub.get()->*kind.root;
    if (!kind.reset || !parent) continue;
    for (auto& child : parent->children()) kind.reset(child.get());
  }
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
