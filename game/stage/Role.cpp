#include "game/stage/Role.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/BaseFunc.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/services/Audio.h"
#include "game/stage/Hook.h"
#include "game/stage/RoleStub.h"
#include "game/stage/Rope.h"
#include "game/stage/Shadow.h"
#include "game/stage/SimpleTouch.h"
#include "game/stage/Stage.h"

namespace game {
namespace {

constexpr glm::vec3 kZ{0, 0, 1};

// Degrees from p to q about +z: the unsigned angle between them (0 when either is zero),
// signed as the z of p × q, zero counting as positive.
float SignedAngle(glm::vec3 p, glm::vec3 q) {
  const float lp = glm::length(p);
  const float lq = glm::length(q);
  if (lp == 0 || lq == 0) return 0;
  const float angle = glm::degrees(std::acos(std::clamp(glm::dot(p, q) / (lp * lq), -1.0f, 1.0f)));
  return glm::cross(p, q).z < 0 ? -angle : angle;
}

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), kZ); }

}  // namespace

void Role::Init(Stage* stage) {
  EvtCenter::On(Evt::skinChg, this, &Role::OnSkinChg);
  if (const RoleStub* stub = GetComponent<RoleStub>()) static_cast<RoleDesc&>(*this) = *stub;
  _orgTailPos = _tail ? _tail->localPosition() : glm::vec3(0);
  _pics = {{RolePic::jump, _jump},
           {RolePic::ball, _ball},
           {RolePic::swing, _swing},
           {RolePic::hang, _hang},
           {RolePic::back, _back}};
  _joint = GetComponent<engine::DistanceJoint2D>();
  if (_joint) _joint->enabled(false);
  _rigid = GetComponent<engine::Rigidbody2D>();
  _shadowFx = BaseFunc::AddMissComponent<Shadow>(_shadow.get());
  if (_shadowFx) _shadowFx->Init(SettingInForce().stageShadowOffset);
  _stage = stage;
  _rope = stage ? stage->rope() : nullptr;
  OnSkinChg({});
}

void Role::Go() {
  Froze(false);
  ListenToTouch();
  _curHook.reset();
  if (_rope) _rope->Unhook();
  passing(false);
  ChgPic(RolePic::jump, true, true);
  _running = true;
  _hit = false;
  ResetTrial();
}

void Role::ListenToTouch() {
  SimpleTouch* touch = SimpleTouch::Inst();
  if (!touch || _touchSource == touch) return;
  _touchSource = touch;
  engine::Ref<Role> self(this);
  touch->onTouchBegin.push_back([self](glm::vec3 pos) {
    if (Role* role = self.get()) role->OnTouchBegin(pos);
  });
  touch->onTouchEnd.push_back([self](glm::vec3 pos) {
    if (Role* role = self.get()) role->OnTouchEnd(pos);
  });
}

void Role::Reset() {
  OnTouchEnd(glm::vec3(0));
  _running = false;
  _hit = false;
  _curHook.reset();
  // The next selection is made afresh; the old one must not keep its ring beside it.
  if (_curSel) _curSel->ChgState(HookState::normal, false);
  _curSel.reset();
  Froze(true);
  CleanShortCoroutine();
  CleanChgActCoroutine();
  if (_rigid) {
    _rigid->velocity({0, 0});
    _rigid->angularVelocity(0);
  }
  node()->localRotation(glm::quat(1, 0, 0, 0));
  ResetTrial();
}

void Role::Froze(bool froze) {
  if (_rigid)
    _rigid->constraints(froze ? engine::RigidbodyConstraints2D::freezeAll
                              : engine::RigidbodyConstraints2D::none);
}

void Role::passing(bool v) {
  _passing = v;
  const Setting& setting = SettingInForce();
  if (!v) {
    engine::PhysicsWorld::Current().gravity(setting.gravity);
    return;
  }
  glm::vec2 velocity{0, 0};
  if (_rigid) {
    velocity = _rigid->velocity() * setting.passTimeScale;
    _rigid->velocity(velocity);
  }
  OnTouchEnd(glm::vec3(0));
  ChgPic(RolePic::jump, true, true);
  // The hero's up axis along its flight.
  node()->rotation(AboutZ(-SignedAngle({velocity, 0}, {0, 1, 0})));
  engine::PhysicsWorld::Current().gravity({0, 0});
}

void Role::OnTouchBegin(glm::vec3) {
  if (!_curSel || !node()->activeInHierarchy() || _passing) return;
  CleanShortCoroutine();
  CleanChgActCoroutine();
  _curHook = _curSel;
  _curHook->ChgState(HookState::hooked, false);
  UpdateRope(true);
  if (_rope) _rope->Hook(this, _curHook.get());
  // A hook without a body would tie the rope to a point of the world instead: no joint then.
  auto* hookBody = _curHook->node()->GetComponent<engine::Rigidbody2D>();
  if (_joint && hookBody) {
    _joint->connectedBody(hookBody);
    _joint->enabled(true);
  }
  AddHookForce();
  _shortCoroutine = StartRoutine(ShortRope());
  Audio::PlayEffect(AudioName::hook, 1, false);
  engine::Trace::Write("role", "hook " + _curHook->node()->name());
}

void Role::OnTouchEnd(glm::vec3) {
  if (!_curHook) return;
  if (_joint) {
    _joint->enabled(false);
    _joint->connectedBody(nullptr);
  }
  CleanShortCoroutine();
  CleanChgActCoroutine();
  _curHook->ChgState(_curHook == _curSel ? HookState::selected : HookState::normal, false);
  ChgPic(RolePic::ball, true, true);
  _curHook.reset();
  if (_rope) _rope->Unhook();
  engine::Trace::Write("role", "release");
}

bool Role::CheckFinish() {
  if (!_stage) return false;
  const glm::vec3 at = node()->position();
  if (at.x >= _stage->succPos().x) {
    _stage->OnStagePass(false);
    return true;
  }
  if (_hit || (!_curHook && at.y <= _stage->failPos().y)) {
    Reset();
    _stage->OnStageFail();
    return true;
  }
  return false;
}

void Role::ChooseHook() {
  engine::Node* root = _stage ? _stage->hookRoot() : nullptr;
  if (!root) return;
  // A hook that gave way is no choice.
  if (_curSel && !_curSel->node()->activeSelf()) _curSel.reset();
  const glm::vec3 at = node()->position();
  engine::Node* best = nullptr;
  float bestDistance = 0;
  // Strictly nearer only: of equal distances the earlier child wins.
  for (auto& child : root->children()) {
    if (!child->activeSelf()) continue;
    const float d = glm::length(at - child->position());
    if (!best || d < bestDistance) {
      best = child.get();
      bestDistance = d;
    }
  }
  if (!best) return;
  Hook* h = best->GetComponent<Hook>();
  if (h == _curSel.get()) return;
  // The previous selection keeps its hooked look when it is the hook the hero hangs from.
  if (_curSel && _curSel != _curHook) _curSel->ChgState(HookState::normal, false);
  _curSel = h;
  if (h && h != _curHook.get()) h->ChgState(HookState::selected, false);
}

void Role::UpdateRope(bool firstHook) {
  if (!_curHook) return;
  const glm::vec3 hookAt = _curHook->node()->position();
  const glm::vec3 d = node()->position() - hookAt;
  const float length = glm::length(d);
  const glm::vec3 half = length != 0 ? d * (length * 0.5f / length) : d;
  // Negative when the hero is right of the hook; the hero's up axis then points at it.
  const float angle = SignedAngle(half, {0, -1, 0});
  node()->rotation(AboutZ(-angle));
  if (_rope) {
    _rope->node()->rotation(node()->rotation());
    _rope->node()->position(hookAt + half);
    // A new rope appears where it hangs rather than swinging in from the last one.
    if (firstHook) _rope->node()->SnapDrawnPose();
  }
  UpdateRopePose(angle, firstHook);
}

void Role::AddHookForce() {
  if (!_rigid) return;
  const float vx = _rigid->velocity().x;
  float sign = 1;
  if (vx < 0) {
    sign = -1;
  } else if (vx == 0) {
    // Right after UpdateRope turned the hero, z > 0 exactly when it is right of the hook.
    sign = node()->localRotation().z > 0 ? 1.0f : -1.0f;
  }
  _rigid->AddForce(glm::vec2(SettingInForce().hookForce, 0) * sign, engine::ForceMode2D::force);
}

engine::Routine Role::ShortRope() {
  const Setting& setting = SettingInForce();
  const float dis = glm::length(node()->position() - _curHook->node()->position());
  const float dst = std::max(dis - setting.ropeShotLen, setting.minRopeLen);
  if (_joint) _joint->distance(dst);
  if (_rope) _rope->len(dst);
  co_return;
}

void Role::CleanShortCoroutine() { StopRoutine(_shortCoroutine); }

void Role::CleanChgActCoroutine() { StopRoutine(_chgActCoroutine); }

void Role::Hit() {
  if (!_running || _passing || _hit) return;
  _hit = true;
  engine::Trace::Write("role", "hit");
}

void Role::Update() {
  if (!_running || !node()->activeInHierarchy() || _passing) return;
  // The hook gave way under the hero: it falls free as after a release.
  if (_curHook && !_curHook->node()->activeSelf()) OnTouchEnd(glm::vec3(0));
  if (CheckFinish()) return;
  ChooseHook();
  UpdateRope(false);
  SpinBall();
}

}  // namespace game
