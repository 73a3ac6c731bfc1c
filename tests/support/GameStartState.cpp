// The game's part of the start state every test begins from (see StartState.h): its
// singletons and statics as a fresh process has them, and the component types, layers and
// button handlers the game registers at start-up.
#include "app/GameRoot.h"
#include "engine/platform/ads/AdSdk.h"
#include "game/autoplay/AutoPlay.h"
#include "game/core/DataBase.h"
#include "game/core/Setting.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/services/IS.h"
#include "tests/game/stage/StageTestAccess.h"
#include "tests/support/StartState.h"

namespace {

[[maybe_unused]] const bool gGameLayer = testsupport::StartState::AddLayer([] {
  game::Game::ResetForTests();
  game::DataBase::ResetForTests();
  game::IS::ResetForTests();
  game::IS::appKey("");
  game::Setting::ClearOverrides();
  game::AutoPlay::Configure({});
  game::StageTestAccess::Restore();
  game::Lang::defaultLang(game::LangName::eng);
  game::Lang::overrideLang(std::nullopt);
  app::RegisterGame();
});

}  // namespace
