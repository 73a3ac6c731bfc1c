// The hero's pictures: the five poses shown one at a time, their mirroring to the side of
// the hook, the ball spin, the trail and the skin. Members of Role; the play loop is in
// Role.cpp.
#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/TrailEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/core/BaseFunc.h"
#include "game/core/InForce.h"
#include "game/core/ResPath.h"
#include "game/progress/Game.h"
#include "game/stage/Role.h"
#include "game/stage/Shadow.h"

namespace game {
namespace {

// Speed at or below which a hanging hero may show hang, or hang then back.
constexpr double kSlowSpeed = 0.8;

engine::SpriteRenderer* RendererOf(engine::Node* node) {
  return node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
}

bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeSelf(); }

}  // namespace

engine::Node* Role::PicNode(RolePic pic) const {
  for (auto& [key, node] : _pics)
    if (key == pic) return node.get();
  return nullptr;
}

void Role::ChgPic(RolePic pic, bool ignoreActing, bool force) {
  engine::Node* shown = PicNode(pic);
  if (!force) {
    // While free only forced changes apply.
    if (!_curHook) return;
    if (shown && shown->activeSelf()) return;
    if (!ignoreActing && _chgActCoroutine.running()) return;
  }
  for (auto& [key, node] : _pics)
    if (node) node->SetActive(key == pic);
  if (_shadowFx) _shadowFx->setTarget(shown);
  if (_tail)
    _tail->localPosition(pic == RolePic::ball && _ball ? _ball->localPosition() : _orgTailPos);
}

bool Role::GetPicFlip(engine::Node* obj) const {
  const engine::SpriteRenderer* r = RendererOf(obj);
  return r && r->flipX();
}

void Role::FlipPic(engine::Node* obj, bool flip, bool adjustPos) {
  engine::SpriteRenderer* r = RendererOf(obj);
  if (!r || r->flipX() == flip) return;
  r->flipX(flip);
  if (!adjustPos) return;
  // The grip sits a quarter width off the picture's middle: half a width keeps it on the rope.
  const float w = BaseFunc::GetSpriteSize(obj).x;
  const glm::vec3 shift{flip ? w / 2 : -w / 2, 0, 0};
  obj->localPosition(obj->localPosition() + obj->localRotation() * shift);
}

void Role::UpdateRopePose(float angle, bool firstHook) {
  const bool wasFlipped = GetPicFlip(_swing.get());
  const bool flip = angle < 0;
  FlipPic(_swing.get(), flip, true);
  FlipPic(_hang.get(), flip, false);
  FlipPic(_back.get(), flip, true);
  const float vx = _rigid ? _rigid->velocity().x : 0;
  if (firstHook) {
    CleanChgActCoroutine();
    // A product below 0: moving away from the vertical through the hook.
    ChgPic(angle * vx < 0 ? RolePic::swing : RolePic::back, false, false);
    return;
  }
  if (flip != wasFlipped && !Shown(_hang)) ChgPic(RolePic::swing, false, false);
  const glm::dvec2 velocity = _rigid ? glm::dvec2(_rigid->velocity()) : glm::dvec2(0);
  if (glm::length(velocity) > kSlowSpeed) return;
  if (_chgActCoroutine.running()) return;
  if (std::fabs(angle) <= SettingInForce().hangMaxRotate) {
    ChgPic(RolePic::hang, true, false);
    return;
  }
  if (angle * 1000 * vx > 0 && !Shown(_hang) && !Shown(_back))
    _chgActCoroutine = StartRoutine(ChgAction());
}

engine::Routine Role::ChgAction() {
  ChgPic(RolePic::hang, true, false);
  co_await engine::WaitSeconds(0.2f);
  ChgPic(RolePic::back, true, false);
  _chgActCoroutine = {};
}

void Role::OnContact() {
  if (node()->activeInHierarchy() && !_passing && Shown(_jump)) ChgPic(RolePic::ball, true, true);
}

void Role::SpinBall() {
  if (!Shown(_ball) || !_rigid) return;
  const glm::vec2 velocity = _rigid->velocity();
  float delta = glm::length(velocity) * SettingInForce().rotateMult;
  if (velocity.x > 0) delta = -delta;
  // Read from the local rotation, written as the world rotation, as the pose rule has it.
  const glm::vec3 e = _ball->localEulerAngles();
  _ball->eulerAngles({e.x, e.y, e.z + delta});
}

void Role::OnSkinChg(const EvtArgs&) {
  BaseFunc::RemoveChildren(_tail.get());
  const uint32_t skin = Game::curSkin();
  const std::string trailPath = ResPath::toAnimationPath(fmt::format("trail{}", skin));
  if (auto trail = engine::Resources::TryLoad<engine::Template>(trailPath, nullptr);
      trail && _tail) {
    if (engine::Node* inst = BaseFunc::NormalizeInit(trail, _tail.get(), LayerName::None)) {
      // Just behind the shadow.
      const engine::SpriteRenderer* shadow = RendererOf(_shadow.get());
      BaseFunc::ChgRenderLayer(inst, (shadow ? shadow->sortingOrder() : 0) - 1, SortLayerName::None,
                               true);
    }
  }
  for (auto& [pose, node] : _pics)
    if (engine::SpriteRenderer* r = RendererOf(node.get()))
      r->sprite(engine::Resources::Load<engine::Sprite>(
          fmt::format("stageRes/role/{}-{}", skin, engine::EnumName(pose))));
}

void Role::ResetTrial() {
  if (!_tail || _tail->childCount() == 0) return;
  if (auto* trail = _tail->GetChild(0)->GetComponent<engine::TrailEffect>()) trail->Clear();
}

}  // namespace game
