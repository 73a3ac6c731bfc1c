#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/scene/Node.h"

using namespace physics_test;

namespace {

// An assets folder of its own, with a few material files.
class PhysicsMaterial2DLoad : public testing::Test {
 protected:
  void SetUp() override {
    _previous = Resources::Root();
    _root = std::filesystem::temp_directory_path() /
            ("vantorel-mat-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(_root / "physicsMat");
    Write("board1", R"({"friction": 0.2, "bounciness": 0.8})");
    Write("partial", R"({"bounciness": 0.3})");
    Write("broken", "{\"friction\": 0.2,\n \"bounciness\": }");
    Write("negative", R"({"friction": -1})");
    Write("typo", R"({"bouncyness": 0.5})");
    Resources::SetRoot(_root);
  }
  void TearDown() override {
    Resources::SetRoot(_previous);
    std::filesystem::remove_all(_root);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(_root / "physicsMat" / (name + ".json")) << text;
  }
  std::filesystem::path _root, _previous;
};

TEST_F(PhysicsMaterial2DLoad, ReadsFrictionAndBouncinessAndReportsBadFiles) {
  auto board = Resources::Load<PhysicsMaterial2D>("physicsMat/board1");
  ASSERT_TRUE(board);
  EXPECT_FLOAT_EQ(board->friction(), 0.2f);
  EXPECT_FLOAT_EQ(board->bounciness(), 0.8f);
  auto partial = Resources::Load<PhysicsMaterial2D>("physicsMat/partial");
  ASSERT_TRUE(partial);
  EXPECT_FLOAT_EQ(partial->friction(), PhysicsMaterial2D::Default().friction());

  struct Bad {
    const char* name;
    const char* mentions;
  };
  for (const Bad& bad : {Bad{"broken", "physicsMat/broken.json:2"}, Bad{"negative", "/friction"},
                         Bad{"typo", "/bouncyness"}, Bad{"missing", "physicsMat/missing"}}) {
    std::string error;
    EXPECT_FALSE(
        Resources::TryLoad<PhysicsMaterial2D>(std::string("physicsMat/") + bad.name, &error));
    EXPECT_NE(error.find(bad.mentions), std::string::npos) << error;
  }
}

class PhysicsMaterial2DBounce : public PhysicsTest {};

// Dropped from h onto a floor of bounciness b, a ball comes back up to b² h. The floor's
// material is set on its collider or on its body, which its collider then uses. Stepping
// at 60 Hz shifts the rebound by up to about 2gh/v (h the step, v the impact speed), so the
// drops give impacts of 10 units per second and more.
TEST_F(PhysicsMaterial2DBounce, ReboundHeightIsBouncinessSquaredTimesTheDrop) {
  struct Case {
    float bounciness;
    float drop;  // gap below the ball
    bool onBody;
  };
  for (const Case& c :
       {Case{0.5f, 5, false}, Case{0.8f, 5, true}, Case{0.5f, 7, true}, Case{0.8f, 7, false}}) {
    SCOPED_TRACE(testing::Message() << c.bounciness << " from " << c.drop);
    Scene::Reset();
    world().gravity({0, -10});
    const float drop = c.drop, radius = 0.25f;
    Node* floor = Box({0, -0.5f}, {10, 1});
    auto material = std::make_shared<PhysicsMaterial2D>(0.4f, c.bounciness);
    if (c.onBody) {
      auto* rb = floor->AddComponent<Rigidbody2D>();
      rb->bodyType(RigidbodyType2D::static_);
      rb->sharedMaterial(material);
    } else {
      floor->GetComponent<Collider2D>()->sharedMaterial(material);
    }
    Node* ball = Ball({0, radius + drop}, radius);
    Rigidbody2D* rb = Body(ball);
    bool bounced = false;
    float peak = 0;
    for (int i = 0; i < 300; ++i) {
      float before = rb->velocity().y;
      Frames(1);
      if (!bounced && before < 0 && rb->velocity().y > 0) bounced = true;
      if (bounced) {
        peak = std::max(peak, rb->position().y - radius);
        if (rb->velocity().y < 0) break;
      }
    }
    ASSERT_TRUE(bounced);
    float expected = c.bounciness * c.bounciness * drop;
    EXPECT_NEAR(peak, expected, 0.05f * expected);
  }
}

}  // namespace
