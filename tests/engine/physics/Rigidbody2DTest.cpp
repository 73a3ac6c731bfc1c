/*
 * Drives a Rigidbody2D through its node, its own setters and a JSON template, then steps frames
 * and compares the result with hand-worked numbers. A node moved by code moves the body
 * immediately, and each step carries the body's pose back to the node. The tests that loop over
 * cases call Scene::Reset in each round and set gravity after it, since the reset brings a new
 * world.
 */
#include <gtest/gtest.h>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"

using namespace physics_test;

namespace {

class Rigidbody2DTest : public PhysicsTest {};

TEST_F(Rigidbody2DTest, NodeMovedOrTurnedByCodeMovesTheBodyAtOnce) {
  Node* parent = Node::Create("parent");
  Node* ball = Ball({1, 1}, 0.25f, parent);
  Rigidbody2D* rb = Body(ball);
  EXPECT_EQ(rb->position(), glm::vec2(1, 1));

  ball->position({3, 4, 0});
  EXPECT_EQ(rb->position(), glm::vec2(3, 4));
  ball->eulerAngles({0, 0, 30});
  EXPECT_NEAR(rb->rotation(), 30, 1e-4);
  parent->position({10, 0, 0});  // an ancestor moves the child's body too
  EXPECT_NEAR(rb->position().x, 13, 1e-4);
  parent->eulerAngles({0, 0, 90});
  // The ball's local place (3, 4) turns to (-4, 3), and the parent's (10, 0) is added: world (6,
  // 3). The angles sum to 30 + 90 = 120.
  EXPECT_NEAR(rb->position().x, 6, 1e-4);
  EXPECT_NEAR(rb->position().y, 3, 1e-4);
  EXPECT_NEAR(rb->rotation(), 120, 1e-3);

  // And the body moves the node after each step, its z kept.
  ball->position({0, 0, 2});
  // Half a second of falling, about 0.5 × 10 × 0.5² = 1.25. The parent is still turned and
  // shifted, so the pose written back must allow for its transform.
  Frames(30);
  EXPECT_LT(rb->position().y, -1);
  EXPECT_NEAR(ball->position().y, rb->position().y, 1e-4);
  EXPECT_NEAR(ball->position().x, rb->position().x, 1e-4);
  EXPECT_NEAR(ball->position().z, 2, 1e-4);
}

TEST_F(Rigidbody2DTest, ConstraintsHoldTheirAxesUnderGravityAndPushes) {
  struct Case {
    RigidbodyConstraints2D constraints;
    bool holdsX, holdsY, holdsRotation;
  };
  const Case cases[] = {
      {RigidbodyConstraints2D::freezeAll, true, true, true},
      {RigidbodyConstraints2D::freezePositionX, true, false, false},
      {RigidbodyConstraints2D::freezePositionY | RigidbodyConstraints2D::freezeRotation, false,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.constraints));
    Scene::Reset();
    world().gravity({0, -10});
    Box({0, -3}, {10, 1});
    Node* ball = Ball({0, 0});
    Rigidbody2D* rb = Body(ball);
    rb->constraints(c.constraints);
    rb->velocity({5, 5});
    rb->angularVelocity(90);
    for (int i = 0; i < 60; ++i) {
      rb->AddForce({3, 3});
      Frames(1);
    }
    // Each round starts unturned at the origin, so exactly zero means held. Comparing with the
    // flag works both ways: an axis left free must have moved.
    EXPECT_EQ(rb->position().x == 0, c.holdsX);
    EXPECT_EQ(rb->position().y == 0, c.holdsY);
    EXPECT_EQ(rb->rotation() == 0, c.holdsRotation);
    EXPECT_NEAR(ball->position().x, rb->position().x, 1e-5);
    EXPECT_NEAR(ball->position().y, rb->position().y, 1e-5);
  }
}

TEST_F(Rigidbody2DTest, UnfreezingAfterALongFreezeFallsAgain) {
  Node* ball = Ball({0, 0});
  Rigidbody2D* rb = Body(ball);
  rb->constraints(RigidbodyConstraints2D::freezeAll);
  Frames(120);  // long enough for Box2D to put a still body to sleep
  EXPECT_EQ(rb->position(), glm::vec2(0, 0));
  // Box2D doesn't apply gravity to a sleeping body, so lifting the constraints has to wake it. Ten
  // steps then fall about 0.5 × 10 × (1/6)² = 0.14.
  rb->constraints(RigidbodyConstraints2D::none);
  Frames(10);
  EXPECT_LT(rb->position().y, -0.1f);
}

TEST_F(Rigidbody2DTest, MassIsTheBodysWhateverItsShapeAndForcesActOverOneStep) {
  world().gravity({0, 0});
  Node* ball = Ball({0, 0}, 0.5f);
  Rigidbody2D* rb = Body(ball);
  rb->mass(2);
  // Box2D works out mass from the fixtures' density and area, so the mass set above has to survive
  // this rescale. The impulse then gives 4 / 2 = 2 at once.
  ball->localScale({3, 3, 1});  // a bigger collider weighs no more
  rb->AddForce({4, 0}, ForceMode2D::impulse);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5);

  rb->velocity({0, 0});
  rb->AddForce({6, 0}, ForceMode2D::force);
  EXPECT_EQ(rb->velocity().x, 0);  // nothing until the step
  Frames(1);
  EXPECT_NEAR(rb->velocity().x, 6 / 2.0f * kStep, 1e-5);
  Frames(1);
  EXPECT_NEAR(rb->velocity().x, 6 / 2.0f * kStep, 1e-5);  // spent in that one step
}

TEST_F(Rigidbody2DTest, SpinsInDegreesAndMovesToAPositionInOneStep) {
  world().gravity({0, 0});
  Node* ball = Ball({0, 0});
  Rigidbody2D* rb = Body(ball);
  // With no drag, 90 degrees per second over 60 steps of 1/60 s makes a quarter turn.
  rb->angularDrag(0);
  rb->angularVelocity(90);
  Frames(60);
  EXPECT_NEAR(rb->rotation(), 90, 0.01);
  EXPECT_NEAR(ball->eulerAngles().z, 90, 0.01);

  rb->angularVelocity(0);
  rb->velocity({1, 0});
  // The first move covers 0.7 units and the second 8.7, which in one step amounts to about 525
  // units per second.
  for (glm::vec2 target : {glm::vec2(0.5f, 0.5f), glm::vec2(5, 8)}) {  // a sweep, then a jump
    rb->MovePosition(target);
    Frames(1);
    EXPECT_NEAR(rb->position().x, target.x, 1e-4);
    EXPECT_NEAR(rb->position().y, target.y, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);  // its own velocity back afterwards
  }
}

TEST_F(Rigidbody2DTest, FastBallNeverPassesAThinBoard) {
  for (RigidbodyType2D boardType :
       {RigidbodyType2D::static_, RigidbodyType2D::kinematic, RigidbodyType2D::dynamic}) {
    SCOPED_TRACE(std::string(EnumName(boardType)));
    Scene::Reset();
    world().gravity({0, 0});
    // At 60 units per second the ball moves 1 per step. At x 3 it reaches 3.1 and at x 4 it begins
    // at 3.9, so it never overlaps the board's 3.45 to 3.55 at a step's end. Only a sweep between
    // steps can find the hit.
    Node* board = Box({3.5f, 0}, {0.1f, 4});  // between two of the ball's step positions
    Rigidbody2D* boardBody = board->AddComponent<Rigidbody2D>();
    boardBody->bodyType(boardType);
    boardBody->mass(50);
    Node* ball = Ball({0, 0.3f}, 0.1f);
    Rigidbody2D* rb = Body(ball);
    rb->collisionDetection(CollisionDetectionMode2D::continuous);
    rb->velocity({60, 0});
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      // Hits push the dynamic board along, so the ball is compared with where the board is now,
      // not with 3.5.
      ASSERT_LT(rb->position().x, boardBody->position().x) << "frame " << i;
    }
  }
}

TEST_F(Rigidbody2DTest, TemplateFieldsReachTheBodyColliderAndJoint) {
  Template t("test/hero", Json::parse(R"({
    "position": [0, -2],
    "components": [
      {"type": "CircleCollider2D", "radius": 0.3},
      {"type": "Rigidbody2D", "mass": 2, "gravityScale": 0.5, "drag": 0.1,
       "constraints": ["freezeRotation"], "collisionDetection": "continuous"},
      {"type": "DistanceJoint2D", "connectedBody": "hook", "maxDistanceOnly": true,
       "autoConfigureDistance": false, "distance": 1.5}
    ],
    "children": [{"name": "hook", "position": [0, 2],
                  "components": [{"type": "Rigidbody2D", "bodyType": "static"}]}]
  })"));
  std::string error;
  Node* hero = t.Instantiate(nullptr, true, &error);
  ASSERT_TRUE(hero) << error;
  Node* hook = hero->Find("hook");
  hook->SetParent(nullptr);  // the hook stays put while the hero swings
  Rigidbody2D* rb = Body(hero);
  // The collider woke before its body and still joined it: no static body of its own.
  EXPECT_EQ(hero->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  // The ground, the hero and the hook.
  EXPECT_EQ(world().bodyCount(), 3);
  EXPECT_EQ(rb->mass(), 2);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::freezeRotation);
  EXPECT_EQ(Body(hook)->bodyType(), RigidbodyType2D::static_);
  auto* joint = hero->GetComponent<DistanceJoint2D>();
  EXPECT_EQ(joint->connectedBody(), Body(hook));
  EXPECT_TRUE(joint->connected());
  // The template puts the hero 2 below the hook. With autoConfigureDistance off the joint keeps
  // its 1.5, so it starts overstretched and has to pull the hero in.
  Frames(120);
  // Hanging on its 1.5 rope below the hook, which is 2 above where it started.
  EXPECT_NEAR(glm::distance(rb->position(), Body(hook)->position()), 1.5f, 0.02f);

  Template bad("test/bad",
               Json::parse(R"({"components": [{"type": "Rigidbody2D", "bodyType": "floating"}]})"));
  EXPECT_FALSE(bad.Instantiate(nullptr, true, &error));
  EXPECT_NE(error.find("dynamic kinematic static"), std::string::npos) << error;
}

}  // namespace
