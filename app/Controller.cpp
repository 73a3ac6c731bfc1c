/*
 * Swaps the scene's placeholder settings for an instance of the template, publishes it and copies
 * its values to other services before progress loads; Start then builds the stage and home panel
 * on top. A failed swap leaves its reason in _settingError.
 */
#include "app/Controller.h"

#include <fmt/format.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "game/progress/Game.h"
#include "game/services/Vibrate.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelMgr.h"

namespace game {

void Controller::Awake() {
  engine::Screen::sleepTimeout(engine::Screen::neverSleep);

  // The new record goes where the placeholder was.
  engine::Node* parent = node();
  if (Setting* placeholder = _setting.get()) {
    // Read before the node is destroyed; with no placeholder, the new record goes under this
    // controller's node.
    parent = placeholder->node()->parent();
    engine::Object::Destroy(placeholder->node());
  }
  _setting.reset();
  _settingError.clear();
  std::string error;
  auto tpl = engine::Resources::TryLoad<engine::Template>(settingPath, &error);
  // After a failed load `made` stays null and the message quotes `error`; a node lacking a Setting
  // gets the other message.
  engine::Node* made = tpl ? tpl->Instantiate(parent, true, &error) : nullptr;
  Setting* setting = made ? made->GetComponent<Setting>() : nullptr;
  if (!setting) {
    // Nothing can run without the settings; the app reports this and stops before the
    // first frame.
    _settingError =
        made ? fmt::format("settings template \"{}\" has no Setting on its root", settingPath)
             : fmt::format("settings template \"{}\" did not load: {}", settingPath, error);
    return;
  }
  setting->SetInst();
  _setting = setting;

  Vibrate::SetTime(setting->shortVibrateMillSec, setting->longVibrateMillSec);
  engine::PhysicsWorld::Current().gravity(setting->gravity);
  Game::LoadGame();
}

void Controller::Start() {
  // Awake may have returned early, with no settings published for the stage to use.
  if (!Setting::Inst()) return;
  Game::SuperModeInit();
  Stage::InitStage();
  PanelMgr::Open(PanelName::mainPanel, {});
}

}  // namespace game
