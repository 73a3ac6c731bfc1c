#include <gtest/gtest.h>

#include "tests/engine/scene/Probe.h"

using namespace engine;
using probe::Log;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

class SceneTest : public probe::Fresh {};

TEST_F(SceneTest, PersistentNodesSurviveASceneChange) {
  Node* keep = Node::Create("singletones");
  keep->AddComponent<Probe>("keep");
  Node* holder = Node::Create("holder");
  holder->localPosition({2, 0, 0});
  Node* moved = Node::Create("moved", holder);
  moved->localPosition({1, 1, 0});
  Node* drop = Node::Create("drop");
  drop->AddComponent<Probe>("drop");
  Scene& scene = Scene::Current();
  scene.DontDestroyOnLoad(keep);
  scene.DontDestroyOnLoad(moved);  // a child goes to the root first, staying where it is
  EXPECT_EQ(moved->parent(), nullptr);
  EXPECT_EQ(moved->position(), glm::vec3(3, 1, 0));
  Frame();

  Log().clear();
  scene.UnloadNonPersistent();
  EXPECT_EQ(Log(), (Lines{"drop.OnDisable", "drop.OnDestroy"}));
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_TRUE(scene.IsPersistent(keep) && scene.IsPersistent(moved));
  EXPECT_FALSE(holder->alive() || drop->alive());
  Frame();
  EXPECT_EQ(Log().back(), "keep.LateUpdate");

  // A persistent node can still be destroyed, and then it is no longer persistent.
  Object::Destroy(moved);
  Frame();
  EXPECT_FALSE(scene.IsPersistent(moved));
  EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SceneTest, FindActiveAndFindComponentSkipInactiveNodes) {
  Node* a = Node::Create("a");
  Node* hidden = Node::Create("target", a);
  hidden->SetActive(false);
  hidden->AddComponent<Probe>("hidden");
  Node* b = Node::Create("b");
  Node* shown = Node::Create("target", b);
  shown->AddComponent<Probe>("shown");
  Scene& scene = Scene::Current();
  EXPECT_EQ(scene.FindActive("target"), shown);
  EXPECT_EQ(scene.FindComponent<Probe>()->tag, "shown");
  b->SetActive(false);
  EXPECT_EQ(scene.FindActive("target"), nullptr);
  EXPECT_EQ(scene.FindComponent<Probe>(), nullptr);
  EXPECT_EQ(scene.FindActive("a"), a);
}

}  // namespace
