#pragma once
// A buddy waiting on a stage to be rescued: a HELP sign and a waiting animation over a
// trigger. When anything leaves its trigger it counts as rescued once, shows the tip with
// the rescue count and flies off up and to the right until it is just above the top of the
// screen, then is gone until the stage resets it. The sign's word is in the player's language. Made
// by the stage loader on every child of the buddy root.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"
#include "game/stage/BuddyStub.h"
#include "game/stage/PieceSetup.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class Buddy : public engine::Component, private BuddyDesc {
 public:
  // Copies the BuddyStub, records the start position, resets and raises the HELP sign.
  void Init();
  // The same, counting its rescue through the loader's set-up.
  void Init(const PieceSetup& setup);
  // Back to waiting at the start position, the flight (if any) stopped.
  void Reset();

  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnDestroy() override;
  // settingChg: a new language rewrites the sign's word.
  void OnSettingChg(const EvtArgs& paras);

 private:
  void FlightDone();
  // The HELP sign's word in the player's language.
  void SayHelp();

  engine::Ref<engine::Rigidbody2D> _rigid;
  engine::Ref<engine::SpriteRenderer> _sr;
  glm::vec3 _orgPos{0};
  engine::Tween _flight;
  // The referee's count of rescues and the camera that finds the top of the screen; a buddy
  // set up without them counts nothing and flies to the top of the stage.
  std::function<RescueCount()> _rescue;
  std::function<engine::Camera*()> _camera;
  std::function<void(std::function<std::string()>, float)> _floatTip;
};

}  // namespace game
