#pragma once
// What the stage loader hands every piece it sets up: the play field's physics materials and
// shared pictures, and the calls through which a piece tells the referee what happened, so
// that no piece reaches back into the stage.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "game/stage/StagePhysicsMaterial.h"

namespace engine {
class Camera;
class PhysicsMaterial2D;
class Sprite;
}  // namespace engine

namespace game {

using PhysicsMats = std::map<StagePhysicsMaterial, std::shared_ptr<engine::PhysicsMaterial2D>>;

// A rescue as the referee counted it: buddies rescued so far in the attempt (this one
// included) and the stage's buddies.
struct RescueCount {
  uint32_t rescued = 0;
  uint32_t all = 0;
};

struct PieceSetup {
  const PhysicsMats* mats = nullptr;             // one material per kind but none
  std::shared_ptr<const engine::Sprite> broked;  // a breakable board's damaged look
  std::function<RescueCount()> rescue;           // counts one more rescued buddy
  std::function<engine::Camera*()> camera;       // the play field's camera, or null
};

}  // namespace game
