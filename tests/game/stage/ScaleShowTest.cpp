// The pop-in of a node each time it is enabled.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/stage/ScaleShow.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

class ScaleShowTest : public StageTest {};

TEST_F(ScaleShowTest, GrowsToFullSizeInATenthOfASecondOnEveryEnabling) {
  Node* n = Node::Create("pop");
  n->AddComponent<ScaleShow>();
  EXPECT_EQ(n->localScale(), glm::vec3(0));
  Frames(1, 0.05f);
  EXPECT_FLOAT_EQ(n->localScale().x, 0.5f);
  Frames(1, 0.05f);
  EXPECT_EQ(n->localScale(), glm::vec3(1));
  Frames(3, 0.05f);
  EXPECT_EQ(n->localScale(), glm::vec3(1)) << "never past full size";

  // A scale given from outside once full is left alone.
  n->localScale({2, 2, 2});
  Frames(1, 0.05f);
  EXPECT_EQ(n->localScale(), glm::vec3(2));

  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(n->localScale(), glm::vec3(0));
  Frames(1, 0.05f);
  EXPECT_FLOAT_EQ(n->localScale().x, 0.5f);
}

}  // namespace
