/*
 * Turns an exit from the buddy's trigger into a rescue and a flight. Init notes the start position
 * and calls Reset, which sets up the waiting state. OnTriggerExit2D then counts the rescue, shows
 * the tip and starts the tween, and FlightDone clears the rocket and the picture when the tween
 * ends.
 */
#include "game/stage/Buddy.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/core/BaseFunc.h"
#include "game/core/InForce.h"
#include "game/core/ResPath.h"
#include "game/progress/Lang.h"
#include "game/stage/BuddyStub.h"

namespace game {
namespace {

std::shared_ptr<engine::Template> AnimationTemplate(const std::string& name) {
  return engine::Resources::TryLoad<engine::Template>(ResPath::toAnimationPath(name), nullptr);
}

}  // namespace

void Buddy::Init() {
  if (const BuddyStub* stub = GetComponent<BuddyStub>()) static_cast<BuddyDesc&>(*this) = *stub;
  _sr = GetComponent<engine::SpriteRenderer>();
  _rigid = GetComponent<engine::Rigidbody2D>();
  // Taken before Reset, which moves the node to this position.
  _orgPos = node()->position();
  Reset();
  if (_helpRoot)
    BaseFunc::NormalizeInit(AnimationTemplate("HELP"), _helpRoot.get(), LayerName::stage);
  if (_sr) _sr->sortingOrder(1);
}

void Buddy::Init(const PieceSetup& setup) {
  _rescue = setup.rescue;
  _camera = setup.camera;
  Init();
}

void Buddy::Reset() {
  // A flight still under way when the stage restarts would carry the buddy off again.
  _flight.Kill();
  node()->rotation(glm::quat(1, 0, 0, 0));
  if (_helpRoot) _helpRoot->SetActive(true);
  if (_rigid) _rigid->simulated(true);
  if (_sr) {
    _sr->enabled(false);
    _sr->sprite(engine::Resources::Load<engine::Sprite>(fmt::format("stageRes/role/{}-jump", _id)));
  }
  BaseFunc::RemoveChildren(_aniRoot.get());
  if (_aniRoot)
    if (auto waiting = AnimationTemplate(fmt::format("{}_rescue", _id)))
      BaseFunc::NormalizeInit(waiting, _aniRoot.get(), LayerName::stage);
  node()->position(_orgPos);
}

void Buddy::OnTriggerExit2D(engine::Collider2D*) {
  // The enabled renderer doubles as the mark of a flight under way: Reset turns it off, a rescue
  // turns it on, so a second exit during the flight counts nothing.
  if (!_sr || _sr->enabled()) return;
  if (_helpRoot) _helpRoot->SetActive(false);
  const RescueCount count = _rescue ? _rescue() : RescueCount{};
  const std::string txt = Lang::Str(StrName::rescued, {count.rescued, count.all});
  if (floatTip) {
    floatTip(txt, -1.5f);
  } else {
    engine::Log("tip: {}", txt);
  }
  _sr->enabled(true);
  if (_rigid) _rigid->simulated(false);
  if (auto rocket = AnimationTemplate("rocket"); rocket && _aniRoot) {
    BaseFunc::RemoveChildren(_aniRoot.get());
    BaseFunc::NormalizeInit(rocket, _aniRoot.get(), LayerName::stage);
  }
  const float angle = SettingInForce().buddyAngle;
  // Leans the buddy clockwise until its up axis points along the flight: an angle of 60 turns it
  // by 30 degrees.
  node()->rotation(glm::angleAxis(glm::radians(90 - angle), glm::vec3(0, 0, -1)));

  const float h = BaseFunc::GetSpriteSize(node()).y;
  const glm::vec3 p = node()->position();
  const glm::vec3 top = BaseFunc::ScreenTopPos(node(), _camera ? _camera() : nullptr, h * 0.5f);
  // Keeps a buddy that is already above the top from flying down: y1 is then its own height and x1
  // its own x.
  const float y1 = std::max(top.y, p.y);
  // The run is the rise divided by the tangent: at 45 degrees a rise of 4 goes 4 to the right.
  const float x1 = (y1 - p.y) / std::tan(angle * 3.1415927f / 180) + p.x;
  const glm::vec3 target{x1, y1, top.z};
  // Distance over speed, so buddySpeed is the average: a path of 6 at speed 3 takes 2 s, and
  // inQuad covers only a quarter of it in the first second.
  const float duration = glm::length(target - p) / SettingInForce().buddySpeed;
  // Slow at first, accelerating.
  engine::Ref<Buddy> self(this);
  _flight = engine::Tween::Move(node(), target, duration, engine::Ease::inQuad).OnComplete([self] {
    if (Buddy* buddy = self.get()) buddy->FlightDone();
  });
}

void Buddy::FlightDone() {
  BaseFunc::RemoveChildren(_aniRoot.get());
  if (_sr) _sr->enabled(false);
}

}  // namespace game
