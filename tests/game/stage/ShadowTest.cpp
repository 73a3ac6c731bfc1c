// A sprite shadow following its target: pose, scale, mirroring, offset and tint.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/stage/Shadow.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// The target and its shadow are siblings under one parent, so a scale on the parent reaches both.
// A shadow gets its offset from Init and then its target from setTarget, which places it at once
// without a frame having to run. From then on each frame carries over position and mirroring,
// while the sprite waits for another setTarget.
class ShadowTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    UseSettings(R"({"shadowColor": [0, 0, 0.2, 0.3]})");
    parent = Node::Create("parent");
    target = Node::Create("target", parent);
    targetRender = target->AddComponent<SpriteRenderer>();
    targetRender->sprite(Resources::Load<Sprite>("stageRes/role/1-jump"));
    shadow = Node::Create("shadow", parent)->AddComponent<Shadow>();
  }

  Node* parent = nullptr;
  Node* target = nullptr;
  SpriteRenderer* targetRender = nullptr;
  Shadow* shadow = nullptr;
};

TEST_F(ShadowTest, CopiesSpritePoseScaleAndMirroringAtTheOffset) {
  shadow->Init({0.1f, -0.2f});
  auto* render = shadow->node()->GetComponent<SpriteRenderer>();
  EXPECT_EQ(render->color(), (Color{0, 0, 0.2f, 0.3f}));
  target->position({1, 2, 0});
  target->localEulerAngles({0, 0, 30});
  target->localScale({1.5f, 1.5f, 1});
  shadow->setTarget(target);
  EXPECT_EQ(render->sprite(), targetRender->sprite());
  // The offset is added as it stands, 1 + 0.1 and 2 - 0.2: neither the target's 30 degree turn nor
  // its 1.5 scale changes it.
  EXPECT_NEAR(shadow->node()->position().x, 1.1f, 1e-5);
  EXPECT_NEAR(shadow->node()->position().y, 1.8f, 1e-5);
  EXPECT_NEAR(shadow->node()->eulerAngles().z, 30, 1e-3);
  EXPECT_EQ(shadow->node()->localScale(), glm::vec3(1.5f, 1.5f, 1));

  // Mirroring and motion follow from the next frame on; a new sprite only with setTarget.
  targetRender->flipX(true);
  targetRender->sprite(Resources::Load<Sprite>("stageRes/role/1-ball"));
  target->position({3, 0, 0});
  // Still unmirrored here, because no frame has run since the target changed.
  EXPECT_FALSE(render->flipX());
  Frames(1);
  EXPECT_TRUE(render->flipX());
  EXPECT_NEAR(shadow->node()->position().x, 3.1f, 1e-5);
  EXPECT_EQ(render->sprite(), Resources::Load<Sprite>("stageRes/role/1-jump"));
  // Passing the same target again is not skipped; it reads the sprite anew.
  shadow->setTarget(target);
  EXPECT_EQ(render->sprite(), targetRender->sprite());
}

TEST_F(ShadowTest, OffsetIsScaledByTheParentsScale) {
  parent->localScale({2, 2, 1});
  shadow->Init({0.1f, -0.2f});
  target->position({0, 0, 0});
  shadow->setTarget(target);
  // With the target at the origin only the offset is left, doubled by the parent: 0.1 becomes 0.2
  // and -0.2 becomes -0.4.
  EXPECT_NEAR(shadow->node()->position().x, 0.2f, 1e-5);
  EXPECT_NEAR(shadow->node()->position().y, -0.4f, 1e-5);
}

TEST_F(ShadowTest, NothingHappensWithoutATarget) {
  shadow->Init({0.1f, -0.2f});
  shadow->node()->position({5, 5, 0});
  Frames(2);
  EXPECT_EQ(shadow->node()->position(), glm::vec3(5, 5, 0));
}

}  // namespace
