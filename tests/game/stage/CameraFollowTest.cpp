// The following camera on a real camera and a real body: the screen columns it keeps the
// hero on, its speed, its height, and the pass mode's centring and zoom.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/progress/Options.h"
#include "game/stage/CameraFollow.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

class CameraFollowTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    UseSettings(
        R"({"leftEdge": 0.1, "rightEdge": 0.2, "cameraSpeedAdjust": 1.2, "passTimeScale": 0.1,
                    "passCameraScale": 3})");
    PhysicsWorld::Current().gravity({0, 0});
    Node* cam = Build(R"({"name": "camera", "position": [0, 0, -10],
      "components": [{"type": "Camera", "orthographicSize": 6.75, "isMain": true}, {"type": "CameraFollow"}]})");
    camera = cam->GetComponent<Camera>();
    follow = cam->GetComponent<CameraFollow>();
    hero = Node::Create("hero");
    hero->position({2, 3, 0});
    body = hero->AddComponent<Rigidbody2D>();
  }
  float Column() const {
    return camera->WorldToScreenPoint(hero->position()).x / camera->pixelWidth();
  }
  glm::vec3 At() const { return camera->node()->position(); }

  Camera* camera = nullptr;
  CameraFollow* follow = nullptr;
  Node* hero = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(CameraFollowTest, StartPutsTheHeroOnTheColumnOfItsDirectionAndUnzooms) {
  follow->Init();
  struct Case {
    float vx;
    float column;
  };
  // Standing counts as moving right.
  for (Case c : {Case{0, 0.1f}, Case{2, 0.1f}, Case{-2, 0.8f}}) {
    SCOPED_TRACE(c.vx);
    body->velocity({c.vx, 0});
    camera->orthographicSize(2);
    follow->StartFollow(body);
    EXPECT_NEAR(Column(), c.column, 1e-5);
    EXPECT_EQ(At().y, 0) << "the height is left alone";
    EXPECT_EQ(At().z, -10);
    EXPECT_EQ(camera->orthographicSize(), 6.75f);
  }
}

TEST_F(CameraFollowTest, NothingMovesBeforeInit) {
  follow->StartFollow(body);
  const glm::vec3 before = At();
  body->velocity({3, 0});
  Frames(10);
  EXPECT_EQ(At(), before);
}

TEST_F(CameraFollowTest, FollowsSidewaysOnlyAndGlidesAfterATurn) {
  follow->Init();
  body->velocity({3, 1});
  follow->StartFollow(body);
  Frames(30);
  EXPECT_NEAR(Column(), 0.1f, 1e-4) << "catching up at 1.2 times the hero's speed";
  EXPECT_EQ(At().y, 0);
  EXPECT_GT(hero->position().y, 3.4f);

  // Turning left moves the wanted column to 0.8: the camera glides there at 1.2 × 3 units/s.
  body->velocity({-3, 0});
  const float x = At().x;
  Frames(1);
  EXPECT_NEAR(At().x, x - 3 * 1.2f * kFrame, 1e-4);
  EXPECT_GT(Column(), 0.1f);
  EXPECT_LT(Column(), 0.8f);
  // Turning right again while the wanted spot lies behind: there in one frame.
  body->velocity({3, 0});
  Frames(1);
  EXPECT_NEAR(Column(), 0.1f, 1e-4);
}

TEST_F(CameraFollowTest, StopPlacesTheCameraAtTheNodeAndHeightZero) {
  camera->node()->position({5, 4, -10});
  follow->StopFollow(nullptr);
  EXPECT_EQ(At(), glm::vec3(5, 0, -10));
  follow->StopFollow(hero);
  EXPECT_EQ(At(), glm::vec3(2, 0, -10));
  EXPECT_EQ(follow->target(), nullptr);
}

TEST_F(CameraFollowTest, PassZoomsInOneTenthPerFrameToThreeTenthsAndHoldsUntilTheNextStart) {
  follow->Init();
  follow->StartFollow(body);
  follow->passing(true);
  const float ratios[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.3f, 0.3f};
  for (size_t i = 0; i < std::size(ratios); ++i) {
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize() / 6.75f, ratios[i], 1e-5) << "frame " << i + 1;
  }
  // Centred on the hero in both axes (its speed was slowed for the pass: 50 times the step).
  body->velocity({0.1f, 0.1f});
  Frames(60);
  EXPECT_NEAR(At().x, hero->position().x, 1e-3);
  EXPECT_NEAR(At().y, hero->position().y, 1e-3);

  follow->passing(false);
  follow->StartFollow(body);
  EXPECT_EQ(camera->orthographicSize(), 6.75f);
}

// Calm motion: each frame's move changes by half of what it would, so a stop (or a turn)
// eases out instead of jumping, and the pass does not zoom.
TEST_F(CameraFollowTest, CalmMotionHalvesEachChangeOfTheCamerasSpeedAndDropsTheZoom) {
  for (bool calm : {false, true}) {
    SCOPED_TRACE(calm);
    game::Options::calmMotion(calm);
    follow->Init();
    body->velocity({3, 0});
    follow->StartFollow(body);
    Frames(60);
    float x = At().x;
    Frames(1);
    const float cruising = At().x - x;
    ASSERT_GT(cruising, 0);
    // The hero stops dead.
    body->velocity({0, 0});
    std::vector<float> moves;
    x = At().x;
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      moves.push_back(At().x - x);
      x = At().x;
    }
    if (calm) {
      EXPECT_NEAR(moves[0], cruising * 0.5f, 1e-4);
      // The little run past the hero is taken back the same soft way.
      EXPECT_LT(std::abs(moves[1]), cruising * 0.5f);
      Frames(30);
      EXPECT_NEAR(Column(), 0.1f, 0.01f);
    } else {
      EXPECT_EQ(moves, std::vector<float>(3, 0.0f)) << "it stops with the hero";
    }

    follow->passing(true);
    Frames(10);
    if (calm) {
      EXPECT_EQ(camera->orthographicSize(), 6.75f) << "no zoom punch";
    } else {
      EXPECT_LT(camera->orthographicSize(), 6.75f * 0.5f);
    }
    follow->passing(false);
  }
  game::Options::calmMotion(false);
}

}  // namespace
