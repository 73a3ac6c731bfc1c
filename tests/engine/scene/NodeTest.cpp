/*
 * Checks how nodes place themselves in a tree: local and world poses, reparenting, lookup by path,
 * sibling order, activity, and the pose drawn between two ticks. Small cases compare against
 * numbers worked out by hand. The tests of cached values instead compare each node with the Walked
 * functions, which recompute the answer from local values up the parent chain and so cannot go
 * stale. Two tests make long runs of random changes from fixed seeds, to reach orders of change
 * and reading that nobody would write out.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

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

// For poses that went through sines, inverses or blending, where rounding rules out an exact
// match. ExpectWorldAsWalked below compares exactly instead.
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
  // The child's offset (1, 0) is scaled to (2, 0), turned by 30 degrees to about (1.73, 1), then
  // moved by (1, 2), which gives about (2.73, 3).
  ExpectNear(child->position(), {1 + 2 * c, 2 + 2 * s, 0});
  EXPECT_NEAR(child->eulerAngles().z, 45, 1e-3f);
  ExpectNear(child->lossyScale(), glm::vec3(2));

  child->position({-3, 5, 0});
  ExpectNear(child->position(), {-3, 5, 0});
  // Setting a world position has to store a local one that the parent's transform carries back to
  // the same point.
  ExpectNear(parent->TransformPoint(child->localPosition()), {-3, 5, 0});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({0.5f, -2, 0})), {0.5f, -2, 0});
  child->eulerAngles({0, 0, -60});
  // World −60 under a parent turned by 30 leaves −90 for the child itself.
  EXPECT_NEAR(child->localEulerAngles().z, -90, 1e-3f);
  EXPECT_NEAR(child->eulerAngles().z, -60, 1e-3f);
}

TEST_F(NodeTest, SetParentKeepsWorldOrLocalPlacement) {
  for (bool worldStays : {true, false}) {
    SCOPED_TRACE(worldStays ? "world stays" : "local stays");
    // Clears the first pass's nodes, or the count of roots below would include them.
    Scene::Reset();
    Node* parent = TurnedParent();
    Node* n = Node::Create("n");
    n->localPosition({3, 4, 0});
    n->localEulerAngles({0, 0, 50});
    n->SetParent(parent, worldStays);
    EXPECT_EQ(n->parent(), parent);
    EXPECT_EQ(parent->GetChild(0), n);
    // Only the parent is left as a root: reparenting has to take the node out of the root list as
    // well as add it to the children.
    EXPECT_TRUE(Scene::Current().roots().size() == 1);
    if (worldStays) {
      ExpectNear(n->position(), {3, 4, 0});
      EXPECT_NEAR(n->eulerAngles().z, 50, 1e-3f);
      // Under a parent scaled by 2, keeping a world scale of 1 means the local scale became 0.5.
      ExpectNear(n->lossyScale(), glm::vec3(1));
    } else {
      ExpectNear(n->localPosition(), {3, 4, 0});
      // The local 50 degrees stay and the parent adds its 30; in the same way the local scale of 1
      // shows as 2.
      EXPECT_NEAR(n->eulerAngles().z, 80, 1e-3f);
      ExpectNear(n->lossyScale(), glm::vec3(2));
    }
    n->SetParent(nullptr, true);  // and back to the root
    EXPECT_EQ(parent->childCount(), 0u);
    // A node that returns to the root joins at the end of the list.
    EXPECT_EQ(Scene::Current().roots().back().get(), n);
  }
}

TEST_F(NodeTest, SetParentRefusesToMakeACycle) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  // Both calls would close a loop that a walk up the parents never leaves: first a under its own
  // child, then a under itself. They are refused and the links stay as they were.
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
  // An empty path means the node itself, while "." and empty parts are skipped. Inactive nodes are
  // found too. "b/hidden" finds nothing because the b directly under root has no children; the
  // lookup does not go on to the deeper b.
  struct Case {
    const char* path;
    Node* want;
  } cases[] = {{"", root},       {"a", a},
               {"a/b", b},       {"a/b/hidden", hidden},
               {"./a//b/", b},   {"b/hidden", nullptr},
               {"a/c", nullptr}, {"a/b/hidden/x", nullptr}};
  for (auto& c : cases) EXPECT_EQ(root->Find(c.path), c.want) << '"' << c.path << '"';
  Object::Destroy(b);
  // The destroyed b is out of reach at once, without a frame in between, and the other b does not
  // stand in for it.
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
  // Clamped at the low end too: −5 becomes 0, so n0 goes from last to first.
  n0->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "n0 n1 n2 ");
  EXPECT_EQ(n1->siblingIndex(), 1);
  EXPECT_EQ(p->GetChild(3), nullptr);
  Node* r1 = Node::Create("r1");
  // Index 1, because p is already the first root.
  EXPECT_EQ(r1->siblingIndex(), 1);  // roots are siblings too
  r1->SetAsFirstSibling();
  EXPECT_EQ(Scene::Current().roots().front().get(), r1);
}

// The world transform as a walk up the parents computes it, from the local values alone.
glm::mat4 WalkedLocalToWorld(const Node* n) {
  // Scale applies first, then the turn, then the move, as the rightmost matrix meets the point
  // first.
  const glm::mat4 local = glm::translate(glm::mat4(1), n->localPosition()) *
                          glm::mat4_cast(n->localRotation()) *
                          glm::scale(glm::mat4(1), n->localScale());
  // The grouping is part of the check: float products depend on the order of multiplying, and the
  // results are compared bit for bit. The parent's finished world matrix is multiplied by the
  // local one, so regrouping on either side can break equality.
  return n->parent() ? WalkedLocalToWorld(n->parent()) * local : local;
}
glm::quat WalkedRotation(const Node* n) {
  return n->parent() ? WalkedRotation(n->parent()) * n->localRotation() : n->localRotation();
}
glm::vec3 WalkedScale(const Node* n) {
  // A plain product per axis that ignores turns in between, so under uneven scales it need not
  // match the stretch in the world matrix.
  return n->parent() ? WalkedScale(n->parent()) * n->localScale() : n->localScale();
}
// One dead or switched-off node anywhere up the chain makes all nodes below it inactive.
bool WalkedActive(const Node* n) {
  for (; n; n = n->parent())
    if (!n->alive() || !n->activeSelf()) return false;
  return true;
}

// Every world value a node reports equals, bit for bit, what the walk computes now.
void ExpectWorldAsWalked(const Node* n) {
  SCOPED_TRACE(n->name());
  const glm::mat4 world = WalkedLocalToWorld(n);
  EXPECT_EQ(n->localToWorld(), world);
  // The inverse is taken of the whole world matrix; a product of the parents' inverses would
  // differ in the last bits.
  EXPECT_EQ(n->worldToLocal(), glm::inverse(world));
  EXPECT_EQ(n->rotation(), WalkedRotation(n));
  EXPECT_EQ(n->lossyScale(), WalkedScale(n));
  const glm::vec3 p{0.5f, -1.25f, 2};
  EXPECT_EQ(n->TransformPoint(p), glm::vec3(world * glm::vec4(p, 1)));
  EXPECT_EQ(n->InverseTransformPoint(p), glm::vec3(glm::inverse(world) * glm::vec4(p, 1)));
  // Position is the parent's world matrix applied to the local position, and a root returns its
  // local position untouched. The expected value takes the same route so that rounding agrees.
  const glm::vec3 at =
      n->parent() ? glm::vec3(WalkedLocalToWorld(n->parent()) * glm::vec4(n->localPosition(), 1))
                  : n->localPosition();
  EXPECT_EQ(n->position(), at);
}

TEST_F(NodeTest, CachedWorldTransformFollowsEveryKindOfChange) {
  // A chain root → mid → leaf with a side branch; each step changes one thing and reads
  // the world values of every node, so stale caches below the change would show.
  Node* root = Node::Create("root");
  Node* mid = Node::Create("mid", root);
  Node* leaf = Node::Create("leaf", mid);
  Node* side = Node::Create("side", root);
  Node* other = TurnedParent();
  mid->localPosition({1, 0, 0});
  leaf->localPosition({0, 2, 0});
  side->localEulerAngles({0, 0, 90});
  const std::vector<Node*> all{root, mid, leaf, side, other};
  struct Step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"root moves",
       [&] {
         root->localPosition({3, -1, 0});
       }},
      {"root turns",
       [&] {
         root->localEulerAngles({0, 0, 40});
       }},
      {"root scales",
       [&] {
         // An uneven scale above turned nodes skews their matrices, which a cache made only of
         // position, turn and scale could not hold.
         root->localScale({2, 0.5f, 1});
       }},
      {"mid moves in world space",
       [&] {
         mid->position({-2, 4, 0});
       }},
      {"mid turns in world space",
       [&] {
         mid->eulerAngles({0, 0, -25});
       }},
      {"mid placed without telling watchers",
       [&] {
         // The false only concerns watchers: cached values of mid and of the leaf below it must
         // still be renewed.
         mid->SetWorldPose({1, 1, 0}, glm::quat(glm::radians(glm::vec3(0, 0, 10))), false);
       }},
      {"mid under another parent, world kept", [&] { mid->SetParent(other, true); }},
      {"mid under the first parent, local kept", [&] { mid->SetParent(root, false); }},
      {"leaf to the root", [&] { leaf->SetParent(nullptr, true); }},
      {"leaf under side", [&] { leaf->SetParent(side, false); }},
      {"other moves, leaf's old grandparent",
       [&] {
         // By now mid is back under root and leaf hangs under side, so this move must reach
         // neither of them.
         other->localPosition({7, 7, 0});
       }},
      {"root scales again", [&] { root->localScale(glm::vec3(3)); }},
      {"mid destroyed: leaf unaffected", [&] { Object::Destroy(mid); }},
  };
  for (auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    // Each node is read after each step, so the caches are filled again before the next change has
    // to make them stale. The destroyed mid is skipped.
    for (Node* n : all)
      if (n->alive()) ExpectWorldAsWalked(n);
  }
}

TEST_F(NodeTest, CachedWorldTransformUnderRandomChanges) {
  // The fixed seed repeats the same changes on each run, so the round number in a failure is
  // enough to find it again.
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  // Node 0 is a root and each later one hangs under a randomly chosen earlier node, so the
  // starting tree has no cycle.
  std::vector<Node*> nodes;
  for (int i = 0; i < 8; ++i)
    nodes.push_back(Node::Create(std::string("n").append(std::to_string(i)),
                                 i ? nodes[random() % i] : nullptr));
  for (int round = 0; round < 400; ++round) {
    Node* n = nodes[random() % nodes.size()];
    const glm::vec3 v{uniform(-5, 5), uniform(-5, 5), uniform(-1, 1)};
    const glm::quat q(glm::radians(glm::vec3(0, 0, uniform(-180, 180))));
    switch (random() % 7) {
      case 0:
        n->localPosition(v);
        break;
      case 1:
        n->localRotation(q);
        break;
      case 2:
        // Scales stay at 0.5 or above: a zero would leave the world matrix without an inverse, and
        // world setters and worldToLocal need one.
        n->localScale(glm::vec3(uniform(0.5f, 2), uniform(0.5f, 2), 1));
        break;
      case 3:
        n->position(v);
        break;
      case 4:
        n->rotation(q);
        break;
      case 5:
        n->SetWorldPose(v, q, random() % 2 == 0);
        break;
      default: {
        Node* to = random() % 4 == 0 ? nullptr : nodes[random() % nodes.size()];
        n->SetParent(to, random() % 2 == 0);  // refused when it would make a cycle
      }
    }
    // Only some nodes are read each round, so caches of all ages meet the next change.
    for (Node* m : nodes)
      if (random() % 3 == 0) ExpectWorldAsWalked(m);
    // Ends at the first bad round, as later rounds would only repeat the same stale value.
    if (HasFailure()) FAIL() << "round " << round;
  }
}

TEST_F(NodeTest, ActiveInHierarchyFollowsActivationReparentingAndDestruction) {
  std::mt19937 random(11);
  std::vector<Node*> nodes;
  for (int i = 0; i < 10; ++i)
    nodes.push_back(Node::Create(std::string("n").append(std::to_string(i)),
                                 i ? nodes[random() % i] : nullptr));
  for (int round = 0; round < 300; ++round) {
    Node* n = nodes[random() % nodes.size()];
    switch (random() % 5) {
      case 0:
      case 1:
        // Two of the five draws land here, so switching on and off is the commonest change.
        n->SetActive(!n->activeSelf());
        break;
      case 2:
        n->SetParent(random() % 4 == 0 ? nullptr : nodes[random() % nodes.size()]);
        break;
      case 3:
        nodes.push_back(Node::Create("new", n));
        break;
      default:
        // Only a tenth of these draws destroy anything, at most 30 in the run, which leaves enough
        // live nodes to work on.
        if (round % 10 == 0) Object::Destroy(n);
    }
    // Destroyed nodes stay in the list and are still read through their old pointers. The loop
    // steps no frame, and they must report inactive, as must whatever still hangs below them.
    for (Node* m : nodes) EXPECT_EQ(m->activeInHierarchy(), WalkedActive(m)) << m->name();
    if (HasFailure()) FAIL() << "round " << round;
  }
}

// Drawing sweeps a node between the pose the tick before last left and the one it has now,
// its parents' moves and turns included; play reads the pose it set.
TEST_F(NodeTest, DrawnPoseSweepsBetweenTheLastTwoTicks) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  child->localPosition({1, 0, 0});
  Node* still = Node::Create("still");
  still->localPosition({5, 5, 0});
  // The poses set so far become the start of the sweep; changes after this call are its end.
  Time::BeginTick(1 / 60.0f);
  parent->localPosition({2, 0, 0});
  parent->localEulerAngles({0, 0, 90});
  child->localScale(glm::vec3(3));
  Time::tickFraction(0.5f);
  const float h = std::sqrt(0.5f);
  // Halfway from (0, 0) to (2, 0).
  ExpectNear(parent->drawnPosition(), {1, 0, 0});
  // The parent halfway there and turned 45 degrees, the child's own offset beside it.
  ExpectNear(child->drawnPosition(), {1 + h, h, 0});
  // The first column shows where the x axis goes: scale halfway from 1 to 3 is 2, turned by 45
  // degrees, so each part is 2 × 0.707.
  ExpectNear(glm::vec3(child->drawnToWorld()[0]), {2 * h, 2 * h, 0});
  // Play ignores the fraction: the offset (1, 0) turned by the full 90 degrees is (0, 1), added to
  // the parent's (2, 0).
  ExpectNear(child->position(), {2, 1, 0});
  ExpectNear(still->drawnPosition(), {5, 5, 0});
  Time::tickFraction(1.0f);
  ExpectNear(child->drawnPosition(), child->position());
  // A tick that moves nothing: drawn where it stands, at any fraction.
  Time::BeginTick(1 / 60.0f);
  Time::tickFraction(0.25f);
  ExpectNear(child->drawnPosition(), {2, 1, 0});
}

// A node made in the tick, one that jumped and said so, and one moved to another parent are
// drawn where they are: nothing to sweep from.
TEST_F(NodeTest, ANodeMadeSnappedOrReparentedInATickIsDrawnInPlace) {
  Node* jumped = Node::Create("jumped");
  Node* moved = Node::Create("moved");
  moved->localPosition({1, 1, 0});
  Time::BeginTick(1 / 60.0f);
  Node* made = Node::Create("made");
  made->localPosition({3, 0, 0});
  jumped->position({9, 0, 0});
  // Without this the node would be drawn a quarter of the way along its jump, at x 2.25.
  jumped->SnapDrawnPose();
  Node* other = Node::Create("other");
  other->localPosition({10, 0, 0});
  // With no second argument the world place is kept: moved stays at (1, 1), where keeping its
  // local position would put it at (11, 1).
  moved->SetParent(other);
  Time::tickFraction(0.25f);
  // A sweep from the origin, where the node was created, would give x 0.75.
  ExpectNear(made->drawnPosition(), {3, 0, 0});
  ExpectNear(jumped->drawnPosition(), {9, 0, 0});
  ExpectNear(moved->drawnPosition(), {1, 1, 0});
}

}  // namespace
