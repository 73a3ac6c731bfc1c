/*
 * Checks that the scene's answers follow the state of its tree: which nodes outlive an unload,
 * which node or component a search returns, and in what order probes are updated. Most tests
 * change the tree, then compare a search result or the shared callback log with what the new tree
 * calls for. The random test works out the expected order with its own walk, so it does not depend
 * on the scene's update list.
 */
#include <gtest/gtest.h>

#include <random>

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
  // holder stands at (2, 0, 0) and moved at (1, 1, 0) within it, so its world position is (3, 1,
  // 0) and must stay so at the root.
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
  // The inactive match sits under a, the earlier root, so a search in tree order that ignored
  // activity would return it instead.
  EXPECT_EQ(scene.FindActive("target"), shown);
  EXPECT_EQ(scene.FindComponent<Probe>()->tag, "shown");
  b->SetActive(false);
  EXPECT_EQ(scene.FindActive("target"), nullptr);
  EXPECT_EQ(scene.FindComponent<Probe>(), nullptr);
  EXPECT_EQ(scene.FindActive("a"), a);
}

TEST_F(SceneTest, FindComponentFollowsEveryChangeToTheTree) {
  Scene& scene = Scene::Current();
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  Probe* first = nullptr;
  b->AddComponent<Probe>("second");
  auto found = [&] {
    Probe* p = scene.FindComponent<Probe>();
    return p ? p->tag : std::string("none");
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    const char* want;
  } steps[] = {
      {"one probe", [] {}, "second"},
      {"an earlier one added", [&] { first = a->AddComponent<Probe>("first"); }, "first"},
      {"its node turned off", [&] { a->SetActive(false); }, "second"},
      {"and on", [&] { a->SetActive(true); }, "first"},
      {"its node moved after the other", [&] { a->SetAsLastSibling(); }, "second"},
      {"the other put under an inactive node",
       [&] {
         Node* off = Node::Create("off");
         off->SetActive(false);
         b->SetParent(off);
       },
       "first"},
      {"the first destroyed", [&] { Object::Destroy(first); }, "none"},
      {"the second's node back to the root", [&] { b->SetParent(nullptr); }, "second"},
      {"the second's node destroyed", [&] { Object::Destroy(b); }, "none"},
  };
  // The steps build on each other and must keep their order: first is null until the second step
  // fills it, and b is still under the inactive node when first is destroyed. The repeated
  // question checks that the answer holds when nothing has changed.
  for (auto& step : steps) {
    step.run();
    EXPECT_EQ(found(), step.want) << step.what;
    EXPECT_EQ(found(), step.want) << step.what << ", asked again";
  }
}

// A component with no per-frame callbacks of its own, among the probes.
class Quiet : public Component {};

// The probes that should update this frame, in the order of a depth-first walk of the
// scene from its roots: nodes in sibling order, a node's components before its children.
void Walk(const Node* n, Lines& out) {
  // Stopping here leaves out the whole subtree, so activeSelf is enough: a node is reached only
  // through active ancestors.
  if (!n->activeSelf()) return;
  for (auto& c : n->components())
    if (auto* p = dynamic_cast<Probe*>(c.get()); p && p->isActiveAndEnabled())
      out.push_back(p->tag);
  for (auto& child : n->children()) Walk(child.get(), out);
}
Lines Tags(const std::string& what) {
  Lines tags;
  // Cuts off the dot and the callback name: "p3.Update" has 9 characters, and 9 - 6 - 1 leaves the
  // 2 of "p3".
  for (auto& line : probe::Only(what))
    tags.push_back(line.substr(0, line.size() - what.size() - 1));
  return tags;
}

TEST_F(SceneTest, UpdatesWalkTheTreeInOrderThroughEveryKindOfChange) {
  // The fixed seed repeats the same changes on each run, so a failing round can be reproduced.
  std::mt19937 random(5);
  std::vector<Ref<Node>> nodes;  // destroyed ones are freed by the frames
  int made = 0;
  auto add = [&](Node* n) {
    if (random() % 3 == 0) n->AddComponent<Quiet>();
    n->AddComponent<Probe>("p" + std::to_string(made++));
    if (random() % 2 == 0) n->AddComponent<Probe>("p" + std::to_string(made++));
  };
  for (int i = 0; i < 8; ++i) {
    // The first node is a root, which also avoids a remainder by zero; each later one hangs under
    // a random earlier node.
    nodes.emplace_back(Node::Create("n", i ? nodes[random() % i].get() : nullptr));
    add(nodes.back().get());
  }
  Frame();
  for (int round = 0; round < 200; ++round) {
    // Refs to destroyed nodes are empty and must go before the pick below, which also needs at
    // least one node to choose from.
    std::erase_if(nodes, [](const Ref<Node>& n) { return !n; });
    if (nodes.empty()) nodes.emplace_back(Node::Create("n"));
    Node* n = nodes[random() % nodes.size()].get();
    switch (random() % 8) {
      case 0:
        n->SetActive(!n->activeSelf());
        break;
      case 1:
        // The pick may be n itself or one of its descendants. That needs no special case, since
        // want is read from the tree as the call leaves it.
        n->SetParent(random() % 4 == 0 ? nullptr : nodes[random() % nodes.size()].get());
        break;
      case 2:
        n->SetSiblingIndex(static_cast<int>(random() % 4));
        break;
      case 3:
        nodes.emplace_back(Node::Create("n", random() % 2 ? n : nullptr));
        add(nodes.back().get());
        break;
      case 4:
        add(n);
        break;
      case 5:
        if (auto* p = n->GetComponent<Probe>()) p->enabled(!p->enabled());
        break;
      case 6:
        if (auto* p = n->GetComponent<Probe>(); p && random() % 2) Object::Destroy(p);
        break;
      default:
        if (random() % 3 == 0) Object::Destroy(n);
    }
    // Taken after the change but before Frame, so a probe added this round must get both Update
    // and LateUpdate in its first frame.
    Lines want;
    for (auto& root : Scene::Current().roots()) Walk(root.get(), want);
    Log().clear();
    Frame();
    ASSERT_EQ(Tags("Update"), want) << "round " << round;
    ASSERT_EQ(Tags("LateUpdate"), want) << "round " << round;
    // A frame without changes walks the same list again.
    Log().clear();
    Frame();
    ASSERT_EQ(Tags("Update"), want) << "round " << round;
  }
}

TEST_F(SceneTest, AChangeInsideAnUpdateCountsFromTheNextPass) {
  Node* a = Node::Create("a");
  Probe* first = a->AddComponent<Probe>("first");
  Node* b = Node::Create("b");
  b->AddComponent<Probe>("second");
  Frame();
  // In an update: one node goes, another comes, the remaining one moves first.
  first->on["Update"] = [&] {
    // Makes the hook run once. It can erase its own map entry because Hit calls a copy of the
    // action.
    first->on.erase("Update");
    b->SetAsFirstSibling();
    Node::Create("c")->AddComponent<Probe>("third");
    a->SetActive(false);
  };
  Log().clear();
  Frame();
  // The pass keeps the list it began with: second still runs after its node moved ahead, and third
  // has to wait.
  EXPECT_EQ(Tags("Update"), (Lines{"first", "second"}));
  EXPECT_EQ(Tags("LateUpdate"), (Lines{"second"}));  // the newcomer starts next frame
  Log().clear();
  Frame();
  EXPECT_EQ(Tags("Update"), (Lines{"second", "third"}));
}

}  // namespace
