// Effects spawned from templates, placed, parented and removed after their time.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/stage/EffectGenerator.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Effects are spawned through static calls that name no generator, so the fixture adds one
// EffectGenerator to the scene before each test; its node is where effects go when they have no
// usable parent.
class EffectGeneratorTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    generator = Node::Create("effects")->AddComponent<EffectGenerator>();
    pos = Node::Create("pos");
    pos->position({3, 4, 0});
  }
  std::shared_ptr<Template> Effect() const {
    return std::make_shared<Template>("test/effect", Json::parse(R"({"name": "spark"})"));
  }

  EffectGenerator* generator = nullptr;
  Node* pos = nullptr;
};

TEST_F(EffectGeneratorTest, SpawnsAtThePositionUnderTheParentForItsTime) {
  Node* parent = Node::Create("parent");
  // The parent stands off the origin, so the check below proves a world position: an effect placed
  // at a local (3, 4) would end up at x 2.
  parent->position({-1, 0, 0});
  EffectGenerator::GenEffect(pos, 0.5f, Effect(), parent);
  ASSERT_EQ(parent->childCount(), 1u);
  Node* spark = parent->GetChild(0);
  EXPECT_EQ(spark->position(), glm::vec3(3, 4, 0));
  // 25 frames of 1/60 s are about 0.42 s, still inside the 0.5 s; the 10 after them bring it to
  // about 0.58 s.
  Frames(25);
  EXPECT_TRUE(spark->alive());
  Frames(10);
  EXPECT_EQ(parent->childCount(), 0u) << "gone after 0.5 s";
}

TEST_F(EffectGeneratorTest, DestroyedParentMeansTheGeneratorsNode) {
  Node* parent = Node::Create("parent");
  Object::Destroy(parent);
  EffectGenerator::GenEffect(pos, 1, Effect(), parent);
  EffectGenerator::GenEffect(pos, 1, Effect(), nullptr);
  EXPECT_EQ(generator->node()->childCount(), 2u);
  // No frame has run since the two effects were spawned, so their 1 s has not passed and it is
  // Clean alone that removes them, at once.
  EffectGenerator::Clean();
  EXPECT_EQ(generator->node()->childCount(), 0u);
}

TEST_F(EffectGeneratorTest, PassEffectWithoutATemplateSpawnsNothing) {
  Node* parent = Node::Create("parent");
  EffectGenerator::GenPassEffect(pos, parent);
  EXPECT_EQ(parent->childCount(), 0u);
}

}  // namespace
