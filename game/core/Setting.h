#pragma once
// The tunable settings in force: numbers and switches the designers set in the settings
// template "stageObj/setting". The boot publishes one record (SetInst) and every reader goes
// through Setting::Inst(); nothing changes it after boot. The values below are those of a
// new record, not the ones in play. The record is a component of the template's root node,
// which owns it; Inst() does not.
//
// Command-line overrides (--setting KEY=VALUE) are checked against the registered fields
// first (AddOverride) and applied to the record when it is published.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class Setting : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Setting>& t);

  // The record in force; null before the boot's first phase.
  static Setting* Inst() { return _inst.get(); }
  // Makes this record the one in force, after applying the pending overrides to it.
  void SetInst();

  // Checks "KEY=VALUE" against the fields (VALUE as JSON when it parses, as a string
  // otherwise) and keeps it for the next SetInst. False with a one-line `error` for an
  // unknown key or a value of the wrong type.
  static bool AddOverride(std::string_view keyValue, std::string* error);
  static void ClearOverrides();
  // The record the boot will publish, read from the settings template at `path` with the
  // pending overrides applied, before any scene exists. False with `error` when the
  // template cannot be read.
  static bool Preview(std::string_view path, Setting& out, std::string* error);

  glm::vec2 shadowOffset{0, 0};           // UI text shadow offset, UI pixels
  glm::vec2 stageShadowOffset{0, 0};      // stage piece and hero shadow offset, world units
  float ropeShotLen = 0;                  // rope pulled in after a hook is caught, world units
  float minRopeLen = 0;                   // shortest rope the pull-in reaches, world units
  float hookForce = 0;                    // horizontal push when hooking
  float hangMaxRotate = 5;                // degrees: largest swing showing the hanging pose
  float rotateMult = 0.5f;                // degrees per frame per unit of speed, rolled hero
  float maxBoardMidVelocity = 1000;       // world units/s: above it a board shows "big"
  float maxBoardSmallVelocity = 500;      // world units/s: above it "mid", else "small"
  glm::vec2 gravity{0, -6};               // physics gravity, world units/s²
  engine::Color shadowColor{0, 0, 0, 0};  // tint of every sprite shadow
  float buddySpeed = 10;                  // rescued buddy's flight, world units/s
  float buddyAngle = 15;                  // degrees: climb of that flight
  uint32_t startStage = 1;                // not 0: every load uses this stage number
  uint32_t maxStage = 10;                 // number of stages
  bool repeatStage = true;                // true: a pass never advances the stage number
  float passTime = 100;                   // seconds of the pass celebration
  float passTimeScale = 0.1f;        // hero velocity factor at the pass; camera catch-up divisor
  float passCameraScale = 3;         // camera zoom-in during the pass
  float leftEdge = 0.1f;             // fraction of screen width: hero column moving right
  float rightEdge = 0.2f;            // fraction from the right edge: hero column moving left
  float cameraSpeedAdjust = 1.2f;    // factor on the camera's follow speed
  uint32_t maxNoInterADStage = 10;   // no stage-start interstitial up to this highest stage
  uint32_t showAdStageNum = 3;       // stage starts between two interstitials
  uint32_t showAdDeadNum = 2;        // failures that bring an interstitial
  bool superMode = false;            // test grant: every stage at 3 stars, every skin owned
  int64_t shortVibrateMillSec = 10;  // milliseconds
  int64_t longVibrateMillSec = 500;  // milliseconds

 private:
  struct Override {
    std::string key;
    engine::Json value;
  };

  static inline engine::Ref<Setting> _inst;
  static inline std::vector<Override> _overrides;
};

}  // namespace game
