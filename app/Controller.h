#pragma once
// The boot: brings the game up in two phases from the main scene. On creation it keeps the
// screen awake, replaces the scene's placeholder settings node by a fresh instance of the
// settings template "stageObj/setting" and publishes it, hands the settings that other
// services copy to them, and loads the player's progress. On start (after every creation
// phase of the scene) it applies the super-mode grant, sets up the stage and opens the home
// panel. It has no operations of its own.
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Setting.h"

namespace game {

class Controller : public MonoSingleton<Controller> {
 public:
  static constexpr const char* settingPath = "stageObj/setting";

  static void Describe(engine::TypeBuilder<Controller>& t) {
    t.Field("_setting", &Controller::_setting);
  }

  void Awake() override;
  void Start() override;

  // Why the last boot could not publish the settings; empty when it did.
  static const std::string& settingError() { return _settingError; }

 private:
  engine::Ref<Setting> _setting;

  static inline std::string _settingError;
};

}  // namespace game
