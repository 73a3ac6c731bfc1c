/*
 * Registers the component types, then hands the stage its callbacks for test play, panels and
 * tips.
 */
#include "app/GameRoot.h"

#include "app/Controller.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/editor/TestPlay.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/Tip.h"

namespace app {

void RegisterGame() {
  game::RegisterGameComponents();
  engine::ComponentRegistry::Add<game::Controller>("Controller");
  // The callbacks are matched by position, so keep their order.
  game::Stage::WireScreens({&game::TestPlay::OpenPanel, &game::PanelMgr::Close,
                            &game::PanelMgr::CloseAll,
                            [](std::function<std::string()> text, float delta) {
                              // The text function is passed on uncalled.
                              game::Tip::Float(std::move(text), delta);
                            }});
}

}  // namespace app
