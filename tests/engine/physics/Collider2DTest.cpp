/*
 * Asks colliders about single world points to check where their shapes lie, after the node moves,
 * scales or turns and after a Rigidbody2D joins or leaves it. A concave polygon is probed the same
 * way, and an edge by letting balls fall on it. PhysicsTest starts each case in a fresh scene with
 * gravity -10.
 */
#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Node.h"

using namespace physics_test;

namespace {

class Collider2DTest : public PhysicsTest {};

TEST_F(Collider2DTest, ShapeFollowsTheNodesPlacementAndScale) {
  Node* box = Box({0, 0}, {1, 1});
  auto* c = box->GetComponent<Collider2D>();
  EXPECT_TRUE(c->OverlapPoint({0.4f, 0}));
  box->position({5, 0, 0});  // a lone collider's static body moves with its node
  EXPECT_FALSE(c->OverlapPoint({0.4f, 0}));
  EXPECT_TRUE(c->OverlapPoint({5.4f, 0}));
  box->localScale({3, 1, 1});
  // Three wide now, the box spans x 3.5 to 6.5, while its top stays at y 0.5.
  EXPECT_TRUE(c->OverlapPoint({6.4f, 0}));
  EXPECT_FALSE(c->OverlapPoint({5, 0.6f}));
  box->eulerAngles({0, 0, 90});  // now 1 wide and 3 tall
  EXPECT_TRUE(c->OverlapPoint({5, 1.4f}));
  EXPECT_FALSE(c->OverlapPoint({6.4f, 0}));

  // A circle on a child of a body, offset and scaled by the child.
  Node* ball = Ball({0, 10});
  Node* child = Node::Create("arm", ball);
  child->localPosition({2, 0, 0});
  child->localScale({2, 2, 1});
  auto* arm = child->AddComponent<CircleCollider2D>();
  arm->radius(0.5f);
  arm->offset({0.5f, 0});
  EXPECT_EQ(arm->attachedRigidbody(), Body(ball));
  // The centre is at x 0 + 2 + 2 × 0.5 = 3 and the radius is 2 × 0.5 = 1, so the circle ends at x
  // 4.
  EXPECT_TRUE(arm->OverlapPoint({3.9f, 10}));
  EXPECT_FALSE(arm->OverlapPoint({4.1f, 10}));
}

TEST_F(Collider2DTest, ABodyAddedOrRemovedLaterTakesOrGivesBackItsColliders) {
  Node* n = Box({0, 0}, {1, 1});
  Node* child = Node::Create("child", n);
  child->AddComponent<CircleCollider2D>();
  auto* box = n->GetComponent<Collider2D>();
  auto* circle = child->GetComponent<Collider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(world().bodyCount(), 3);  // ground and two static bodies of their own

  auto* rb = n->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(world().bodyCount(), 2);
  Frames(10);
  EXPECT_LT(n->position().y, 0);  // falls, carrying both shapes
  EXPECT_TRUE(circle->OverlapPoint(glm::vec2(n->position())));

  Object::Destroy(rb);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(world().bodyCount(), 3);
  // On a static body again, the box ignores gravity, so the height must match exactly.
  float y = n->position().y;
  Frames(10);
  EXPECT_EQ(n->position().y, y);
}

TEST_F(Collider2DTest, ConcavePolygonKeepsItsNotch) {
  Node* n = Node::Create("L");
  auto* l = n->AddComponent<PolygonCollider2D>();
  // An L: clockwise on purpose.
  l->points({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
  EXPECT_TRUE(l->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(l->OverlapPoint({1.5f, 0.5f}));
  // The middle of the notch, which runs from (1, 1) to (2, 2).
  EXPECT_FALSE(l->OverlapPoint({1.5f, 1.5f}));
}

TEST_F(Collider2DTest, AnEdgeStopsBallsFromEitherSide) {
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    Scene::Reset();
    // Reset replaces the world, so gravity is set after it. Its sign pulls the ball to the edge
    // from either side.
    world().gravity({0, -10 * side});
    Node* floor = Node::Create("floor");
    floor->AddComponent<EdgeCollider2D>()->points({{-3, 0}, {0, 0}, {3, 0}});
    Node* ball = Ball({0.5f, 1.5f * side});
    Frames(120);
    // Multiplying by side lets one check serve both rounds: the ball rests its radius, 0.25, off
    // the edge.
    EXPECT_NEAR(Body(ball)->position().y * side, 0.25f, 0.02f);
  }
}

}  // namespace
