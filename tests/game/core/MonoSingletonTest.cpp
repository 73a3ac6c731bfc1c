/*
 * Checks how Inst() comes by a singleton component: it takes an active instance already in the
 * scene, or else adds one to the "singletones" node, making that node if there is none. Counters
 * raised in Init show that an instance is initialised once however often it is looked up. Each
 * test starts from a reset scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/InstMonoSingleton.h"

using namespace engine;
using namespace game;

namespace {

class Manager : public InstMonoSingleton<Manager> {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

// Reaches its own singleton while it is being created, as managers that register
// themselves in Awake do.
class EagerManager : public InstMonoSingleton<EagerManager> {
 public:
  void Awake() override { seenInAwake = Inst(); }
  void Init() override { ++inits; }
  // What Inst() gave inside Awake; it has to be the very instance being created, not a second one.
  EagerManager* seenInAwake = nullptr;
  int inits = 0;
};

class MonoSingletonTest : public testing::Test {
 protected:
  void SetUp() override { Scene::Reset(); }
};

}  // namespace

TEST_F(MonoSingletonTest, CreatedOnPersistentSingletonesNodeAndInitialisedOnce) {
  Manager* m = Manager::Inst();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->node()->name(), "singletones");
  EXPECT_EQ(m->node()->parent(), nullptr);
  EXPECT_TRUE(Scene::Current().IsPersistent(m->node()));
  EXPECT_EQ(Manager::Inst(), m);
  EXPECT_EQ(m->inits, 1);
  // A second singleton type shares the node.
  EXPECT_EQ(EagerManager::Inst()->node(), m->node());
}

TEST_F(MonoSingletonTest, PlacedInstanceIsFoundInsteadOfCreated) {
  Node* hidden = Node::Create("hidden");
  Manager* inactive = hidden->AddComponent<Manager>();
  hidden->SetActive(false);
  Manager* inScene = Node::Create("managers")->AddComponent<Manager>();
  // The inactive instance was added first and is passed over all the same.
  EXPECT_EQ(Manager::Inst(), inScene);
  EXPECT_EQ(inScene->inits, 1);
  EXPECT_EQ(inactive->inits, 0);
  EXPECT_EQ(Scene::Current().FindActive("singletones"), nullptr);
}

TEST_F(MonoSingletonTest, ExistingSingletonesNodeIsUsedUnchanged) {
  Node* parent = Node::Create("root");
  Node* holder = Node::Create("singletones", parent);
  Manager* m = Manager::Inst();
  EXPECT_EQ(m->node(), holder);
  EXPECT_EQ(holder->parent(), parent);
  // Being persistent and having no parent belong to a node that Inst() makes itself; one found in
  // the scene keeps its place.
  EXPECT_FALSE(Scene::Current().IsPersistent(holder));
}

TEST_F(MonoSingletonTest, DestroyedInstanceIsReplacedByAnotherInTheScene) {
  Manager* first = Node::Create("a")->AddComponent<Manager>();
  Manager* second = Node::Create("b")->AddComponent<Manager>();
  ASSERT_EQ(Manager::Inst(), first);
  Object::Destroy(first->node());
  // No loop step has run since Destroy, so the lookup must pass over the destroyed instance
  // without waiting for its node to be freed.
  EXPECT_EQ(Manager::Inst(), second);
  EXPECT_EQ(second->inits, 1);
}

TEST_F(MonoSingletonTest, DestroyedSingletonesNodeIsRecreatedWithAFreshInstance) {
  Manager* first = Manager::Inst();
  Object::Destroy(first->node());
  Loop::Step(1 / 60.0f);  // the old node is freed
  Manager* fresh = Manager::Inst();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->node()->name(), "singletones");
  EXPECT_TRUE(fresh->node()->alive());
  EXPECT_TRUE(Scene::Current().IsPersistent(fresh->node()));
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_EQ(Manager::Inst(), fresh);
}

TEST_F(MonoSingletonTest, InstanceSurvivesASceneChange) {
  Manager* m = Manager::Inst();
  // The instance stays because its node was made persistent.
  Scene::Current().UnloadNonPersistent();
  EXPECT_EQ(Manager::Inst(), m);
  EXPECT_EQ(m->inits, 1);
}

TEST_F(MonoSingletonTest, LookupFromOwnAwakeInitialisesOnce) {
  EagerManager* m = EagerManager::Inst();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->seenInAwake, m);
  // Both the lookup inside Awake and the outer one could initialise the instance; only one of them
  // may.
  EXPECT_EQ(m->inits, 1);
}
