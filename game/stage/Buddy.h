#pragma once
// A buddy waiting on a stage to be rescued: a HELP sign and a waiting animation over a
// trigger. When anything leaves its trigger it counts as rescued once, shows the tip with
// the rescue count and flies off up and to the right until it is just above the top of the
// screen, then is gone until the stage resets it. Made by the stage loader on every child
// of the buddy root.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/stage/BuddyStub.h"
#include "game/stage/PieceSetup.h"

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

  // Where the rescue message goes: the UI's floating tip (text, vertical offset). Until the
  // UI sets it the message goes to the debug log.
  static inline std::function<void(const std::string& txt, float delta)> floatTip;

 private:
  void FlightDone();

  engine::Ref<engine::Rigidbody2D> _rigid;
  engine::Ref<engine::SpriteRenderer> _sr;
  glm::vec3 _orgPos{0};
  engine::Tween _flight;
  // The referee's count of rescues and the camera that finds the top of the screen; a buddy
  // set up without them counts nothing and flies to the top of the stage.
  std::function<RescueCount()> _rescue;
  std::function<engine::Camera*()> _camera;
};

}  // namespace game
