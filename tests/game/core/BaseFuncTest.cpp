/*
 * Checks the BaseFunc helpers that edit the node tree: adding components, emptying a node,
 * changing layers and draw order, finding or making nodes, placing template instances, and packing
 * the date into a number. Nothing is rendered; each test builds a small tree in a freshly reset
 * scene, calls a helper and reads the nodes back. Several helpers take either a node or a
 * component on it, and the tests use both forms.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/LocalDate.h"
#include "game/core/BaseFunc.h"
#include "game/core/RenderLayer.h"

using namespace engine;
using namespace game;

namespace {

class Sprite : public Renderer {};

class Probe : public Component {
 public:
  void OnDisable() override { disabled = true; }
  bool disabled = false;
};

// An unknown name gives -1, which cannot be mistaken for the 0 a new node starts on.
int LayerIndex(const char* name) { return Layers::IndexOf(name).value_or(-1); }

// Compares axis by axis, as chained rotations and scales leave small rounding differences.
bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
}

class BaseFuncTest : public testing::Test {
 protected:
  void SetUp() override { Scene::Reset(); }
};

}  // namespace

TEST_F(BaseFuncTest, AddMissComponentKeepsTheOneThereIs) {
  Node* n = Node::Create("n");
  Probe* probe = n->AddComponent<Probe>();
  Sprite* sprite = BaseFunc::AddMissComponent<Sprite>(n);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(BaseFunc::AddMissComponent<Sprite>(n), sprite);
  EXPECT_EQ(BaseFunc::AddMissComponent<Sprite>(probe), sprite);
  // Two components, the Probe and one Sprite: neither of the repeated calls added another.
  EXPECT_EQ(n->components().size(), 2u);
}

TEST_F(BaseFuncTest, RemoveChildrenEmptiesTheNodeAtOnce) {
  Node* parent = Node::Create("parent");
  // A Ref turns false once its node is destroyed, so it can be tested after the removal where a
  // plain pointer could not.
  std::vector<Ref<Node>> kids;
  std::vector<Probe*> probes;
  for (const char* name : {"a", "b", "c"}) {
    Node* kid = Node::Create(name, parent);
    probes.push_back(kid->AddComponent<Probe>());
    kids.emplace_back(kid);
  }
  // Given a component, it empties that component's node. No frame is stepped before the checks, so
  // the children must be gone when the call returns.
  BaseFunc::RemoveChildren(parent->AddComponent<Probe>());
  EXPECT_EQ(parent->childCount(), 0u);
  for (size_t i = 0; i < kids.size(); ++i) {
    EXPECT_FALSE(kids[i]);
    EXPECT_TRUE(probes[i]->disabled);  // deactivated first: hidden before it is freed
  }
  EXPECT_TRUE(parent->alive());
}

TEST_F(BaseFuncTest, ChgLayerByNameOnTheNodeOrItsWholeSubtree) {
  Node* root = Node::Create("root");
  Node* child = Node::Create("child", root);
  Node* grandchild = Node::Create("grandchild", child);
  child->SetActive(false);  // inactive nodes are included

  BaseFunc::ChgLayer(root, LayerName::stage, false);
  EXPECT_EQ(root->layer(), LayerIndex("stage"));
  EXPECT_EQ(child->layer(), 0);

  BaseFunc::ChgLayer(root, LayerName::bg, true);
  for (Node* n : {root, child, grandchild}) EXPECT_EQ(n->layer(), LayerIndex("bg")) << n->name();

  // None means no change: even the recursive form leaves the subtree on bg.
  BaseFunc::ChgLayer(root, LayerName::None, true);
  EXPECT_EQ(grandchild->layer(), LayerIndex("bg"));
}

TEST_F(BaseFuncTest, ChgRenderLayerRecursiveTouchesDirectChildrenOnly) {
  Node* root = Node::Create("root");
  Sprite* rootSprite = root->AddComponent<Sprite>();
  rootSprite->sortingLayerName("bg");
  Sprite* childSprite = Node::Create("child", root)->AddComponent<Sprite>();
  Node* bare = Node::Create("bare", root);  // no renderer: left alone
  Node* grandchild = Node::Create("grandchild", childSprite->node());
  Sprite* grandSprite = grandchild->AddComponent<Sprite>();
  grandSprite->sortingOrder(5);

  // None keeps the sorting layer each renderer has, bg on the root and Default on the child, while
  // the order becomes 1 on both.
  BaseFunc::ChgRenderLayer(root, 1, SortLayerName::None, true);
  EXPECT_EQ(rootSprite->sortingOrder(), 1);
  EXPECT_EQ(childSprite->sortingOrder(), 1);
  EXPECT_EQ(grandSprite->sortingOrder(), 5);
  EXPECT_EQ(rootSprite->sortingLayerName(), "bg");
  EXPECT_EQ(childSprite->sortingLayerName(), "Default");
  // The child without a renderer still receives a RenderLayer, while the grandchild gets none: the
  // walk ends one level below the root.
  EXPECT_TRUE(bare->GetComponent<RenderLayer>());
  EXPECT_FALSE(grandchild->GetComponent<RenderLayer>());

  // Given a component, only its node.
  BaseFunc::ChgRenderLayer(childSprite, 4, SortLayerName::bg);
  EXPECT_EQ(childSprite->sortingOrder(), 4);
  EXPECT_EQ(childSprite->sortingLayerName(), "bg");
  EXPECT_EQ(rootSprite->sortingOrder(), 1);
  EXPECT_EQ(grandSprite->sortingOrder(), 5);
}

TEST_F(BaseFuncTest, FindNodeFindsActiveNodesOrMakesOne) {
  Node::Create("hidden")->SetActive(false);
  // An inactive node counts as not found, and with the second argument false none is made in its
  // place.
  EXPECT_EQ(BaseFunc::FindNode("hidden", false, false), nullptr);
  Node* nested = Node::Create("nested", Node::Create("holder"));
  // The search reaches below the top level. The third argument applies only to a node the call has
  // to make, so one that was already there does not become persistent.
  EXPECT_EQ(BaseFunc::FindNode("nested", true, true), nested);
  EXPECT_FALSE(Scene::Current().IsPersistent(nested));

  Node* made = BaseFunc::FindNode("made", true, false);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->parent(), nullptr);
  EXPECT_FALSE(Scene::Current().IsPersistent(made));
  EXPECT_EQ(BaseFunc::FindNode("made", false, false), made);

  Node* kept = BaseFunc::FindNode("kept", true, true);
  EXPECT_TRUE(Scene::Current().IsPersistent(kept));
}

TEST_F(BaseFuncTest, NormalizeInitSitsAtTheParentsOriginWithItsPoseAndScale) {
  // The template carries its own position, rotation and scale so that the test can tell whether
  // they are dropped. If its scale were kept, the instance would be 2 * 0.5 = 1 by 3 * 0.25 = 0.75
  // in the world, not the parent's 2 by 3.
  Template tpl("test/piece", Json::parse(R"({"name":"piece","layer":"UI","position":[5,5],
    "rotation":45,"scale":[0.5,0.25,1],"children":[{"name":"kid","layer":"bg","position":[1,0]}]})"));
  Node* top = Node::Create("top");
  top->localPosition({1, 2, 0});
  top->localEulerAngles({0, 0, -15});
  Node* parent = Node::Create("parent", top);
  parent->localPosition({3, -2, 0});
  parent->localEulerAngles({0, 0, 30});
  parent->localScale({2, 3, 1});

  // None keeps the layers written in the template, UI and bg; a named layer replaces them on the
  // instance and its child alike.
  for (LayerName layer : {LayerName::None, LayerName::stage}) {
    SCOPED_TRACE(std::string(EnumName(layer)));
    Node* inst = BaseFunc::NormalizeInit(&tpl, parent, layer);
    ASSERT_TRUE(inst);
    EXPECT_EQ(inst->parent(), parent);
    EXPECT_TRUE(Near(inst->position(), parent->position()));
    // A quaternion and its negative describe the same rotation, so a dot product of either 1 or -1
    // counts as equal.
    EXPECT_NEAR(std::abs(glm::dot(inst->rotation(), parent->rotation())), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(inst->lossyScale(), parent->lossyScale()));
    Node* kid = inst->Find("kid");
    ASSERT_TRUE(kid);
    // Only the instance's root is reset: the child keeps its local offset of 1 along x, seen
    // through the parent's turn and uneven scale.
    EXPECT_TRUE(Near(kid->position(), parent->TransformPoint({1, 0, 0})));
    if (layer == LayerName::None) {
      EXPECT_EQ(inst->layer(), LayerIndex("UI"));
      EXPECT_EQ(kid->layer(), LayerIndex("bg"));
    } else {
      EXPECT_EQ(inst->layer(), LayerIndex("stage"));
      EXPECT_EQ(kid->layer(), LayerIndex("stage"));
    }
  }
}

TEST_F(BaseFuncTest, NormalizeInitOfAMissingOrBrokenTemplateLeavesNothing) {
  Node* parent = Node::Create("parent");
  // The unknown component type makes the build fail. The caller then gets null, and no half-built
  // node may stay under the parent.
  Template broken("test/broken", Json::parse(R"({"components":[{"type":"NoSuchType"}]})"));
  EXPECT_EQ(BaseFunc::NormalizeInit(&broken, parent, LayerName::UI), nullptr);
  EXPECT_EQ(BaseFunc::NormalizeInit(std::shared_ptr<Template>(), parent, LayerName::UI), nullptr);
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(BaseFuncTest, NowDateIsYearMillionsMonthHundredsDay) {
  LocalDate::Set(Date{2020, 12, 31});
  const int32_t newYearsEve = BaseFunc::NowDate();
  LocalDate::Set(Date{2021, 1, 1});
  const int32_t newYear = BaseFunc::NowDate();
  // The set date is dropped once both values are read, so later tests do not run on it.
  LocalDate::Set(std::nullopt);
  // 2020 * 1000000 + 12 * 100 + 31 = 2020001231. The year leads, then the month, so later dates
  // compare greater, and the result still fits in 32 signed bits, whose limit is 2147483647.
  EXPECT_EQ(newYearsEve, 2020001231);
  EXPECT_EQ(newYear, 2021000101);
  EXPECT_LT(newYearsEve, newYear);
}
