/*
 * Replays the recorded poses of the best run on a separate sprite node while an attempt goes on.
 * OnStageBegin restarts the clock and fills _poses only when the stored run fits the current stage
 * and settings; empty _poses mean no ghost. LateUpdate then uses the clock's tick as an index into
 * _poses, and MakePicture supplies the node when it is first needed.
 */
#include "game/runs/Ghost.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/progress/Game.h"
#include "game/progress/Options.h"
#include "game/runs/BestRun.h"
#include "game/runs/RunStamp.h"
#include "game/stage/Role.h"
#include "game/stage/RolePic.h"

namespace game {
namespace {

uint32_t StageNumber() {
  const uint32_t start = SettingInForce().startStage;
  return start != 0 ? start : Game::stage();
}

}  // namespace

void Ghost::Start() { EvtCenter::On(Evt::stageBegin, this, &Ghost::OnStageBegin); }

void Ghost::OnDestroy() {
  EvtCenter::Off(Evt::stageBegin, this, &Ghost::OnStageBegin);
  // The picture is a sibling of the hero, so it has to be destroyed here by hand.
  if (_picture) engine::Object::Destroy(_picture.get());
}

bool Ghost::shown() const { return _picture && _picture->activeSelf(); }

void Ghost::OnStageBegin() {
  // Cleared before the early returns below, so that a stage without a usable best run does not
  // show the last stage's path.
  _poses.clear();
  _stage = StageNumber();
  _clock.Begin();
  Hide();
  const std::optional<BestRun> best = BestRun::Stored(_stage);
  if (!best) return;
  // An empty hash is kept as well; it never equals the run's hash, so such a stage has no ghost.
  auto hash = _stageHashes.find(_stage);
  if (hash == _stageHashes.end())
    hash = _stageHashes.emplace(_stage, RunStamp::StageHash(_stage, nullptr)).first;
  // A best run of another version of the stage or of the settings took another path.
  if (best->run.settingsHash != RunStamp::SettingsHash(SettingInForce()) ||
      best->run.stageHash != hash->second)
    return;
  if (std::optional<std::vector<GhostPose>> poses = GhostTrack::Decode(best->track))
    _poses = std::move(*poses);
}

void Ghost::Hide() {
  if (_picture && _picture->activeSelf()) _picture->SetActive(false);
}

void Ghost::MakePicture() {
  if (!_role) _role = engine::Scene::Current().FindComponent<Role>();
  if (_picture || !_role) return;
  engine::Node* hero = _role->node();
  engine::Node* like = _role->_jump ? _role->_jump.get() : hero;
  engine::Node* picture = engine::Node::Create("ghost", hero->parent());
  picture->layer(like->layer());
  const glm::vec3 parentScale = hero->parent() ? hero->parent()->lossyScale() : glm::vec3(1);
  // The parent's scale is divided out because the new node gets it again from the same parent: a
  // world scale of 2 under a parent of 4 needs a local 0.5.
  picture->localScale(like->lossyScale() / parentScale);
  auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
  if (const auto* heroRenderer = like->GetComponent<engine::SpriteRenderer>()) {
    renderer->sortingLayerName(heroRenderer->sortingLayerName());
    // Behind the hero and its shadow.
    renderer->sortingOrder(heroRenderer->sortingOrder() - 3);
  }
  renderer->color({1, 1, 1, kAlpha});
  _picture = picture;
  _renderer = renderer;
  _look = -1;
}

void Ghost::LateUpdate() {
  if (_poses.empty() || !Options::ghost()) {
    Hide();
    return;
  }
  if (_clock.still()) {
    // The picture stays as it is while game time stands still. Begun at tick 100 with 5 still
    // ticks counted, tick 130 reads pose 130 - 100 - 5 = 25.
    _clock.Step();
    return;
  }
  const uint64_t tick = _clock.tick();
  if (tick >= _poses.size()) {
    Hide();
    return;
  }
  MakePicture();
  if (!_picture || !_renderer) return;
  const GhostPose& pose = _poses[tick];
  // Skin and picture share one number, as pic stays below 256: skin 3 with picture 2 gives 770.
  // The sprite is loaded only when this number changes.
  const int32_t look = static_cast<int32_t>(Game::curSkin() * 256 + pose.pic);
  if (look != _look) {
    _look = look;
    const RolePic pic = pose.pic <= 4 ? static_cast<RolePic>(pose.pic) : RolePic::jump;
    _renderer->sprite(engine::Resources::Load<engine::Sprite>(
        fmt::format("stageRes/role/{}-{}", Game::curSkin(), engine::EnumName(pic))));
  }
  _renderer->flipX(pose.flip);
  _picture->position({pose.pos.x, pose.pos.y, _role ? _role->node()->position().z : 0});
  _picture->rotation(glm::angleAxis(glm::radians(pose.angle), glm::vec3(0, 0, 1)));
  if (!_picture->activeSelf()) _picture->SetActive(true);
}

}  // namespace game
