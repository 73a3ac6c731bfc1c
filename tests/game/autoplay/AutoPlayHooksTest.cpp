// The built-in player on real Box2D, reading hooks that do not stay where the stage put
// them: it swings from a sliding hook where the track has carried it, and once a hook has
// given way it takes the next hook instead of waiting on the one that is gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/DistanceJoint2D.h"
#include "game/autoplay/AutoPlay.h"
#include "game/stage/Hook.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// The hero starts under the first of `hooks`; the fail line lies far below.
std::string HookStage(const std::string& hooks) {
  return R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_buddyRoot": "buddies", "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 0]},
    {"name": "hooks", "children": [)" +
         hooks + R"(]},
    {"name": "buddies", "children": []},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -8]},
    {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})";
}

class AutoPlayHooksTest : public StageTest {
 protected:
  void TearDown() override {
    AutoPlay::Configure({});
    StageTest::TearDown();
  }
  // The field with the built-in player on it, its stage begun.
  PlayField& Play(const std::string& hooks) {
    _assets.Write("stages/stage908.json", HookStage(hooks));
    UseSettings(R"({"startStage": 908, "gravity": [0, -9], "ropeShotLen": 0, "showAdDeadNum": 9})");
    _field = std::make_unique<PlayField>();
    AutoPlayOptions options;
    options.autoplay = true;
    AutoPlay::Configure(options);
    Build(R"({"name": "autoplay", "components": [{"type": "AutoPlay"}]})");
    // With no panels in the scene the player starts the stage itself, after a look.
    for (int frame = 0; frame < 120 && !Traced("evt stageBegin"); ++frame) Frames(1);
    EXPECT_TRUE(Traced("evt stageBegin"));
    return *_field;
  }
  Node* HookNode(const std::string& name) const { return _field->Piece("hooks/" + name); }

  OverlayAssets _assets;
  std::unique_ptr<PlayField> _field;
};

TEST_F(AutoPlayHooksTest, LetsGoOfASlidingHookOnTheForwardSideOfWhereItIsNow) {
  // It sets off to the right at once, 2.5 units either side of its place, a trip in 3 s.
  PlayField& f = Play(R"({"template": "stageObj/slideHook", "name": "s", "position": [0, 3],
      "overrides": {".": {"SlideHook": {"_travel": 2.5, "_period": 3}}}})");
  Node* slide = HookNode("s");
  int releases = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const bool hooked = f.joint->enabled();
    const glm::vec3 hook = slide->position();
    const glm::vec3 hero = f.hero->position();
    Frames(1);
    if (!hooked || f.joint->enabled()) continue;
    ++releases;
    // The player aims its release by the rope's angle: from where the hook was then.
    EXPECT_GT(hero.x, hook.x + 0.1f) << "frame " << frame << ": let go behind the hook";
  }
  EXPECT_GE(releases, 1);
}

TEST_F(AutoPlayHooksTest, TakesTheNextHookAsSoonAsTheOneItHangsFromGivesWay) {
  // The hook that gives way stays nearer the falling hero than the next one until the hero
  // is 2 units under the start.
  PlayField& f = Play(R"({"template": "stageObj/fallHook", "name": "a", "position": [0, 3],
      "overrides": {".": {"FallHook": {"_hold": 0.3}}}},
    {"template": "stageObj/hook", "name": "b", "position": [3, 2]})");
  Node* gone = HookNode("a");
  auto* next = HookNode("b")->GetComponent<Hook>();
  int goneAt = -1;
  for (int frame = 0; frame < 300 && next->state() != HookState::hooked; ++frame) {
    Frames(1);
    if (goneAt < 0 && !gone->activeSelf()) goneAt = frame;
  }
  ASSERT_GE(goneAt, 0);
  ASSERT_EQ(next->state(), HookState::hooked);
  EXPECT_GT(f.hero->position().y, -1.0f) << "it fell a long way before it took the next hook";
}

}  // namespace
