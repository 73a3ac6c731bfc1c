#include <gtest/gtest.h>

#include "tests/engine/scene/Probe.h"

using namespace engine;

namespace {

class NodeTest : public probe::Fresh {
 protected:
  // A parent placed at (1, 2), turned 30 degrees and scaled 2 times.
  Node* TurnedParent() {
    Node* p = Node::Create("parent");
    p->localPosition({1, 2, 0});
    p->localEulerAngles({0, 0, 30});
    p->localScale(glm::vec3(2));
    return p;
  }
};

void ExpectNear(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(NodeTest, WorldAndLocalRoundTripUnderAScaledTurnedParent) {
  Node* parent = TurnedParent();
  Node* child = Node::Create("child", parent);
  child->localPosition({1, 0, 0});
  child->localEulerAngles({0, 0, 15});
  const float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
  ExpectNear(child->position(), {1 + 2 * c, 2 + 2 * s, 0});
  EXPECT_NEAR(child->eulerAngles().z, 45, 1e-3f);
  ExpectNear(child->lossyScale(), glm::vec3(2));

  child->position({-3, 5, 0});
  ExpectNear(child->position(), {-3, 5, 0});
  ExpectNear(parent->TransformPoint(child->localPosition()), {-3, 5, 0});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({0.5f, -2, 0})), {0.5f, -2, 0});
  child->eulerAngles({0, 0, -60});
  EXPECT_NEAR(child->localEulerAngles().z, -90, 1e-3f);
  EXPECT_NEAR(child->eulerAngles().z, -60, 1e-3f);
}

TEST_F(NodeTest, SetParentKeepsWorldOrLocalPlacement) {
  for (bool worldStays : {true, false}) {
    SCOPED_TRACE(worldStays ? "world stays" : "local stays");
    Scene::Reset();
    Node* parent = TurnedParent();
    Node* n = Node::Create("n");
    n->localPosition({3, 4, 0});
    n->localEulerAngles({0, 0, 50});
    n->SetParent(parent, worldStays);
    EXPECT_EQ(n->parent(), parent);
    EXPECT_EQ(parent->GetChild(0), n);
    EXPECT_TRUE(Scene::Current().roots().size() == 1);
    if (worldStays) {
      ExpectNear(n->position(), {3, 4, 0});
      EXPECT_NEAR(n->eulerAngles().z, 50, 1e-3f);
      ExpectNear(n->lossyScale(), glm::vec3(1));
    } else {
      ExpectNear(n->localPosition(), {3, 4, 0});
      EXPECT_NEAR(n->eulerAngles().z, 80, 1e-3f);
      ExpectNear(n->lossyScale(), glm::vec3(2));
    }
    n->SetParent(nullptr, true);  // and back to the root
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(Scene::Current().roots().back().get(), n);
  }
}

TEST_F(NodeTest, SetParentRefusesToMakeACycle) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  a->SetParent(b);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(NodeTest, FindByPath) {
  Node* root = Node::Create("root");
  Node* a = Node::Create("a", root);
  Node* b = Node::Create("b", a);
  Node* hidden = Node::Create("hidden", b);
  hidden->SetActive(false);
  Node::Create("b", root);  // same name elsewhere
  struct Case {
    const char* path;
    Node* want;
  } cases[] = {{"", root},       {"a", a},
               {"a/b", b},       {"a/b/hidden", hidden},
               {"./a//b/", b},   {"b/hidden", nullptr},
               {"a/c", nullptr}, {"a/b/hidden/x", nullptr}};
  for (auto& c : cases) EXPECT_EQ(root->Find(c.path), c.want) << '"' << c.path << '"';
  Object::Destroy(b);
  EXPECT_EQ(root->Find("a/b"), nullptr);
}

TEST_F(NodeTest, SiblingOrder) {
  Node* p = Node::Create("p");
  Node* n0 = Node::Create("n0", p);
  Node* n1 = Node::Create("n1", p);
  Node* n2 = Node::Create("n2", p);
  auto order = [&] {
    std::string s;
    for (auto& c : p->children()) s += c->name() + " ";
    return s;
  };
  EXPECT_EQ(n2->siblingIndex(), 2);
  n2->SetAsFirstSibling();
  EXPECT_EQ(order(), "n2 n0 n1 ");
  n2->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(order(), "n0 n1 n2 ");
  n0->SetAsLastSibling();
  EXPECT_EQ(order(), "n1 n2 n0 ");
  n0->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "n0 n1 n2 ");
  EXPECT_EQ(n1->siblingIndex(), 1);
  EXPECT_EQ(p->GetChild(3), nullptr);
  Node* r1 = Node::Create("r1");
  EXPECT_EQ(r1->siblingIndex(), 1);  // roots are siblings too
  r1->SetAsFirstSibling();
  EXPECT_EQ(Scene::Current().roots().front().get(), r1);
}

}  // namespace
