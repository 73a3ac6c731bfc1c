/*
 * Steps the loop by hand and watches, through a Ref, when a timed node goes away.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/DestroySelf.h"

using namespace engine;
using namespace game;

TEST(DestroySelf, RemovesItsNodeAfterTheDelayInGameTime) {
  Scene::Reset();
  Node* n = Node::Create("puff");
  Ref<Node> ref(n);
  n->AddComponent<DestroySelf>()->Go(0.5f);
  Loop::Step(0.25f);
  EXPECT_TRUE(ref);
  // 0.25 + 0.3 = 0.55, past the delay of 0.5.
  Loop::Step(0.3f);
  EXPECT_FALSE(ref);
}
