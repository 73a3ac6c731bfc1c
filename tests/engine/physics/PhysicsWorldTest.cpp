#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsTestKit.h"
#include "engine/scene/Node.h"

using namespace physics_test;

namespace {

class PhysicsWorldSteps : public PhysicsTest {};

TEST_F(PhysicsWorldSteps, TimeScaleZeroStepsNothing) {
  Node* ball = Ball({0, 5});
  Frames(2);
  uint64_t before = world().stepCount();
  glm::vec2 at = Body(ball)->position();
  Time::timeScale(0);
  Frames(30);
  EXPECT_EQ(world().stepCount(), before);
  EXPECT_EQ(Body(ball)->position(), at);
  Time::timeScale(1);
  Frames(1);
  EXPECT_EQ(world().stepCount(), before + 1);
}

// Free fall gains g × h per fixed step, so the velocity counts the steps really taken.
TEST_F(PhysicsWorldSteps, LongFramesRunSeveralStepsUpToTheCapAndDropTheRest) {
  struct Case {
    float frame;
    int steps;
  };
  const Case cases[] = {{kStep, 1},     {0.1f, 6}, {kStep / 2, 0},
                        {kStep / 2, 1}, {1.0f, 8}, {kStep, 1}};
  Node* ball = Ball({0, 0});
  Body(ball)->drag(0);
  int total = 0;
  for (const Case& c : cases) {
    uint64_t before = world().stepCount();
    Loop::Step(c.frame);
    total += c.steps;
    EXPECT_EQ(world().stepCount() - before, static_cast<uint64_t>(c.steps)) << "frame " << c.frame;
    EXPECT_NEAR(Body(ball)->velocity().y, -10 * kStep * total, 1e-3) << "frame " << c.frame;
  }
}

class PhysicsWorldCallbacks : public PhysicsTest {};

TEST_F(PhysicsWorldCallbacks, LandingReportsOneBeginWithTheImpactVelocity) {
  const float drop = 2;  // gap between the ball and the box top
  Node* box = Box({0, -0.5f}, {4, 1});
  Node* ball = Ball({0, 0.25f + drop});
  auto* ballProbe = ball->AddComponent<Probe>();
  auto* boxProbe = box->AddComponent<Probe>();
  glm::vec2 poseSeenInCallback{99};
  ballProbe->react = [&](Probe&) {
    poseSeenInCallback = glm::vec2(ball->position()) - Body(ball)->position();
  };
  Frames(180);

  ASSERT_EQ(ballProbe->Count("hit"), 1);
  ASSERT_EQ(boxProbe->Count("hit"), 1);
  const float impact = std::sqrt(2 * 10 * drop);
  const Collision2D& b = ballProbe->hits[0];
  EXPECT_NEAR(b.relativeVelocity.y, impact, 0.05 * impact);  // the box comes up at the ball
  EXPECT_NEAR(b.relativeVelocity.x, 0, 1e-4);
  EXPECT_NEAR(b.normal.y, -1, 1e-4);
  EXPECT_EQ(b.collider, box->GetComponent<Collider2D>());
  EXPECT_EQ(b.rigidbody, nullptr);
  EXPECT_EQ(b.node, box);
  EXPECT_EQ(b.ownCollider, ball->GetComponent<Collider2D>());
  ASSERT_GE(b.contactCount, 1);
  EXPECT_NEAR(b.contacts[0].y, 0, 0.02);

  const Collision2D& x = boxProbe->hits[0];
  EXPECT_NEAR(x.relativeVelocity.y, -impact, 0.05 * impact);
  EXPECT_EQ(x.rigidbody, Body(ball));
  EXPECT_EQ(x.node, ball);
  // The step's pose had been written back before the callback ran.
  EXPECT_NEAR(glm::length(poseSeenInCallback), 0, 1e-5);
}

TEST_F(PhysicsWorldCallbacks, PassingThroughATriggerEntersAndExitsOnce) {
  Node* trigger = Box({0, 0}, {2, 0.5f}, true);
  Node* ball = Ball({0, 2});
  auto* t = trigger->AddComponent<Probe>();
  auto* b = ball->AddComponent<Probe>();
  Frames(120);
  EXPECT_EQ(t->log, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(b->log, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(t->others[1], ball->GetComponent<Collider2D>());
  EXPECT_EQ(b->others[1], trigger->GetComponent<Collider2D>());
  EXPECT_LT(Body(ball)->position().y, -1);  // a trigger stops nothing
}

TEST_F(PhysicsWorldCallbacks, LeavingTheSimulationInsideACallbackIsSafeAndEndsTheOverlapOnce) {
  Node* trigger = Box({0, 0}, {2, 2}, true);
  Node* ball = Ball({0, 2});
  auto* t = trigger->AddComponent<Probe>();
  t->react = [&](Probe& p) {
    if (p.log.back() == "enter") Body(ball)->simulated(false);
  };
  Frames(60);
  EXPECT_EQ(t->log, (std::vector<std::string>{"enter", "exit"}));
  glm::vec2 stopped = Body(ball)->position();
  Frames(30);
  EXPECT_EQ(Body(ball)->position(), stopped);  // out of the simulation: gravity no longer acts
  EXPECT_GT(stopped.y, 0);

  t->react = nullptr;
  Body(ball)->simulated(true);  // back inside the trigger
  Frames(1);
  EXPECT_EQ(t->Count("enter"), 2);
}

// The box has two probes; the first destroys a node when the ball lands.
TEST_F(PhysicsWorldCallbacks, DestroyingANodeInsideACallbackIsSafe) {
  for (bool destroyOwnNode : {true, false}) {
    SCOPED_TRACE(destroyOwnNode ? "destroys its own node" : "destroys the other node");
    Scene::Reset();
    PhysicsWorld::Current().gravity({0, -10});
    Node* box = Box({0, -0.5f}, {4, 1});
    Node* ball = Ball({0, 1});
    Node* survivor = destroyOwnNode ? ball : box;
    std::vector<std::string> heard;
    auto probe = [&](Node* n, const char* tag) {
      auto* p = n->AddComponent<Probe>();
      p->sink = &heard;
      p->tag = tag;
      return p;
    };
    probe(box, "first")->react = [&, doomed = Ref<Node>(destroyOwnNode ? box : ball)](Probe&) {
      Object::Destroy(doomed.get());
    };
    probe(box, "second");
    probe(ball, "ball");
    int bodiesBefore = world().bodyCount();
    Frames(60);
    // Nothing more is told once either side is dead.
    EXPECT_EQ(heard, std::vector<std::string>{"first hit"});
    EXPECT_EQ(world().bodyCount(), bodiesBefore - 1);
    EXPECT_EQ(survivor->alive(), true);
    if (destroyOwnNode) {
      EXPECT_LT(Body(ball)->position().y, -1);  // nothing holds it any more
    }
  }
}

TEST_F(PhysicsWorldCallbacks, TheWorldGoesWithItsScene) {
  Ball({0, 0});
  world().gravity({0, -1});
  world().Advance(0.5f);
  ASSERT_GT(world().stepCount(), 0u);
  Scene::Reset();
  // A fresh world (an allocator may well give it the old one's address): no steps yet,
  // gravity as made, none of the old bodies.
  EXPECT_EQ(world().stepCount(), 0u);
  EXPECT_EQ(world().gravity(), glm::vec2(0, -9.81f));
  EXPECT_EQ(world().bodyCount(), 1);  // its own ground body only
}

}  // namespace
