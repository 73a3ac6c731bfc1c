// The shipped first stage with the shipped settings, played by a plain rule a new player
// follows: press while a hook ahead and above is selected, let go once past it and rising.
#include <fmt/format.h>
#include <gtest/gtest.h>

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
  int presses = 0;
  for (int frame = 0; frame < 60 * 30 && !Traced("evt stagePass"); ++frame) {
    const glm::vec3 at = f.hero->position();
    Node* selected = nullptr;
    for (auto& hook : f.stage->hookRoot()->children())
      if (hook->GetComponent<Hook>()->state() == HookState::selected) selected = hook.get();
    if (!down && selected && at.x < selected->position().x - 0.8f &&
        at.y < selected->position().y - 1) {
      PlayField::Press();
      down = true;
      ++presses;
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
  EXPECT_EQ(presses, 5) << "one swing per hook";
}

}  // namespace
