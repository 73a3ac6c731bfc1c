// The shipped first stage with the shipped settings, played by a plain rule a new player
// follows: press while a hook ahead and above is selected, let go once past it and rising.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "game/stage/Hook.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

class StageOnePlayTest : public StageTest {};

TEST_F(StageOnePlayTest, SwingingFromHookToHookPassesAndRescuesTheBuddy) {
  std::string error;
  Node* settings =
      Resources::Load<Template>("stageObj/setting")->Instantiate(nullptr, true, &error);
  ASSERT_TRUE(settings) << error;
  settings->GetComponent<Setting>()->SetInst();
  Setting::Inst()->startStage = 1;
  PlayField f;
  f.Start();
  ASSERT_TRUE(Traced("stage load 1"));
  ASSERT_EQ(Stage::allRescueNum(), 1u);

  bool down = false;
  std::vector<float> taken;  // the x of each hook pressed on
  for (int frame = 0; frame < 60 * 30 && !Traced("evt stagePass"); ++frame) {
    const glm::vec3 at = f.hero->position();
    Node* selected = nullptr;
    for (auto& hook : f.stage->hookRoot()->children())
      if (hook->GetComponent<Hook>()->state() == HookState::selected) selected = hook.get();
    if (!down && selected && at.x < selected->position().x - 0.8f &&
        at.y < selected->position().y - 1) {
      PlayField::Press();
      down = true;
      taken.push_back(selected->position().x);
    } else if (down && f.body->velocity().y > 0 &&
               at.x > f.joint->connectedBody()->node()->position().x + 0.3f) {
      PlayField::Release();
      down = false;
    }
    Frames(1);
    ASSERT_FALSE(Traced("stage fail"))
        << fmt::format("fell at frame {} ({}, {})", frame, at.x, at.y);
  }
  EXPECT_TRUE(Traced("evt stagePass"));
  EXPECT_EQ(Stage::buddyRescueNum(), 1u);
  // One swing per hook, each further on, up to the last; a swing grown long on the way may
  // carry the hero past one hook.
  const auto& hooks = f.stage->hookRoot()->children();
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end(), std::greater_equal<float>()),
            taken.end())
      << fmt::format("{}", fmt::join(taken, " "));
  EXPECT_EQ(taken.back(), hooks.back()->position().x);
  EXPECT_GE(taken.size() + 1, hooks.size()) << fmt::format("{}", fmt::join(taken, " "));
}

}  // namespace
