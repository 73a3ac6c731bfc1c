// The game suites need the game's component types and layer names as well as the engine's
// (TestMain registers only the engine's).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/GameComponents.h"

namespace {

class GameEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
  }
};

[[maybe_unused]] testing::Environment* const gGameEnvironment =
    testing::AddGlobalTestEnvironment(new GameEnvironment);

}  // namespace
