// A sliding hook from the shipped template on real Box2D: it rides its track on physics
// steps, carries a hero hanging from it, and a restart puts it back at its start.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/Hook.h"
#include "game/stage/SlideHook.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// A sliding hook straight above the start, 2 units either side, there and back in 8 s;
// the success and fail lines far away.
constexpr const char* kSlideStage = R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_buddyRoot": "buddies", "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 0]},
    {"name": "hooks", "children": [{"template": "stageObj/slideHook", "name": "h",
      "position": [0, 3], "overrides": {".": {"SlideHook": {"_travel": 2, "_period": 8}}}}]},
    {"name": "buddies", "children": []},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -50]},
    {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})";

constexpr float kPi = 3.14159265f;

class SlideHookTest : public StageTest {
 protected:
  PlayField& Play() {
    _assets.Write("stages/stage901.json", kSlideStage);
    UseSettings(
        R"({"startStage": 901, "gravity": [0, -12], "ropeShotLen": 0, "showAdDeadNum": 9})");
    _field = std::make_unique<PlayField>();
    _field->Start();
    return *_field;
  }
  Node* HookNode() const { return _field->Piece("hooks/h"); }

  OverlayAssets _assets;
  std::unique_ptr<PlayField> _field;
};

TEST_F(SlideHookTest, RidesItsTrackStepByStep) {
  struct Case {
    float phase, angle;
  };
  for (const Case& c : {Case{0, 0}, Case{0.25f, 0}, Case{0.75f, 90}, Case{0.5f, 30}}) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " angle " << c.angle);
    Fresh();
    PhysicsWorld::Current().gravity({0, 0});
    Node* node = Resources::Load<Template>("stageObj/slideHook")->Instantiate();
    node->position({1, 2, 0});
    auto* slide = node->GetComponent<SlideHook>();
    ASSERT_TRUE(slide);
    ASSERT_EQ(node->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::kinematic);
    slide->_travel = 1.5f;
    slide->_period = 1;
    slide->_phase = c.phase;
    slide->_angle = c.angle;
    slide->Init();
    const glm::vec2 dir(std::cos(c.angle * kPi / 180), std::sin(c.angle * kPi / 180));
    auto expected = [&](int steps) {
      return glm::vec2(1, 2) + 1.5f * std::sin(2 * kPi * (steps / 60.0f + c.phase)) * dir;
    };
    EXPECT_NEAR(glm::distance(glm::vec2(node->position()), expected(0)), 0, 1e-5);
    float farthest = 0;
    for (int step = 1; step <= 60; ++step) {
      Frames(1);
      const glm::vec2 at(node->position());
      ASSERT_NEAR(glm::distance(at, expected(step)), 0, 1e-3) << "step " << step;
      farthest = std::max(farthest, glm::distance(at, glm::vec2(1, 2)));
    }
    EXPECT_NEAR(farthest, 1.5f, 0.01f) << "it reaches the ends of its track, no farther";
    // A second Init keeps the track where it was, not where the hook happens to be.
    Frames(15);
    slide->Init();
    EXPECT_NEAR(glm::distance(glm::vec2(node->position()), expected(0)), 0, 1e-5);
  }
}

TEST_F(SlideHookTest, StandsStillWhileGameTimeDoes) {
  Play();
  Frames(10);
  const glm::vec3 at = HookNode()->position();
  const float scale = Time::timeScale();
  Time::timeScale(0);
  Frames(30);
  Time::timeScale(scale);
  EXPECT_EQ(HookNode()->position(), at);
}

TEST_F(SlideHookTest, CarriesTheHangingHeroOnTheRope) {
  PlayField& f = Play();
  Frames(20);  // the hero falls under the hook
  PlayField::Press();
  auto* hook = HookNode()->GetComponent<Hook>();
  ASSERT_EQ(hook->state(), HookState::hooked);
  auto* hookBody = HookNode()->GetComponent<Rigidbody2D>();
  ASSERT_EQ(f.joint->connectedBody(), hookBody);
  const float length = f.joint->distance();
  float heroLeft = 0, heroRight = 0;
  for (int frame = 0; frame < 480; ++frame) {
    // The hero draws the rope in its update, from where the last physics step left both.
    const glm::vec3 hookBefore = HookNode()->position();
    const glm::vec3 heroBefore = f.hero->position();
    Frames(1);
    ASSERT_EQ(f.joint->connectedBody(), hookBody) << "frame " << frame;
    // A rope: never longer than its length, however the hook pulls.
    ASSERT_LE(glm::distance(f.hero->position(), HookNode()->position()), length + 0.02f)
        << "frame " << frame;
    ASSERT_TRUE(f.rope->activeSelf());
    ASSERT_NEAR(glm::distance(f.rope->position(), (hookBefore + heroBefore) / 2.0f), 0, 1e-3)
        << "frame " << frame;
    heroLeft = std::min(heroLeft, f.hero->position().x);
    heroRight = std::max(heroRight, f.hero->position().x);
  }
  // Hanging from a hook that stood still it would only sway; carried, it goes the hook's way.
  EXPECT_LT(heroLeft, -1.5f);
  EXPECT_GT(heroRight, 1.5f);
}

TEST_F(SlideHookTest, ARestartPutsItBackAtItsStartAndPlaysTheSameAgain) {
  PlayField& f = Play();
  std::vector<glm::vec3> first;
  for (int frame = 0; frame < 50; ++frame) {
    Frames(1);
    first.push_back(HookNode()->position());
  }
  ASSERT_GT(glm::distance(first.back(), glm::vec3(0, 3, 0)), 0.5f);
  PlayField::Press();
  Frames(5);
  f.stage->OnStageFail();
  EXPECT_NEAR(glm::distance(HookNode()->position(), glm::vec3(0, 3, 0)), 0, 1e-5);
  for (int frame = 0; frame < 50; ++frame) {
    Frames(1);
    ASSERT_NEAR(glm::distance(HookNode()->position(), first[frame]), 0, 1e-4) << frame;
  }
}

}  // namespace
