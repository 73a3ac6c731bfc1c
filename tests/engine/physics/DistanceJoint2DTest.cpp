#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/scene/Node.h"

using namespace physics_test;

namespace {

class DistanceJoint2DTest : public PhysicsTest, public testing::WithParamInterface<bool> {
 protected:
  // A small bob hanging from the world point (0, 0).
  DistanceJoint2D* Bob(glm::vec2 at, bool rope) {
    Node* bob = Ball(at, 0.05f);
    auto* joint = bob->AddComponent<DistanceJoint2D>();
    joint->maxDistanceOnly(rope);
    return joint;
  }
};

TEST_P(DistanceJoint2DTest, PendulumSwingsWithTheSmallAmplitudePeriod) {
  const float length = 2, g = 10, start = glm::radians(5.0f);
  DistanceJoint2D* joint = Bob(length * glm::vec2(std::sin(start), -std::cos(start)), GetParam());
  ASSERT_TRUE(joint->connected());
  EXPECT_NEAR(joint->distance(), length, 1e-4);
  Rigidbody2D* bob = Body(joint->node());

  // Times at which the bob crosses the vertical going right, interpolated within a step.
  std::vector<double> crossings;
  float lastX = bob->position().x;
  for (int frame = 1; frame <= 60 * 12; ++frame) {
    Frames(1);
    float x = bob->position().x;
    if (lastX < 0 && x >= 0) crossings.push_back((frame - 1 + lastX / (lastX - x)) * kStep);
    lastX = x;
  }
  ASSERT_GE(crossings.size(), 3u);
  double period =
      (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
  double expected = 2 * glm::pi<double>() * std::sqrt(length / g);
  EXPECT_NEAR(period, expected, 0.02 * expected);
  EXPECT_NEAR(glm::length(bob->position()), length, 0.01);
}

TEST_P(DistanceJoint2DTest, ARopeAllowsSlackARodDoesNot) {
  bool rope = GetParam();
  DistanceJoint2D* joint = Bob({0, -1}, rope);
  joint->distance(2);
  Rigidbody2D* bob = Body(joint->node());
  Frames(1);
  // A rope lets the bob fall towards its length; a rod pushes it out to its length at once.
  if (rope)
    EXPECT_LT(glm::length(bob->position()), 1.1f);
  else
    EXPECT_GT(glm::length(bob->position()), 1.1f);
  Frames(120);
  EXPECT_NEAR(glm::length(bob->position()), 2, 0.02);
  joint->distance(1);  // shortened: both pull the bob in
  Frames(120);
  EXPECT_NEAR(glm::length(bob->position()), 1, 0.02);
}

INSTANTIATE_TEST_SUITE_P(RopeAndRod, DistanceJoint2DTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "rope" : "rod"; });

class DistanceJoint2DSwitch : public PhysicsTest {};

TEST_F(DistanceJoint2DSwitch, DisablingFreesTheJointAndConnectingHooksAnotherBody) {
  Node* hook = Node::Create("hook");
  hook->position({3, 0, 0});
  hook->AddComponent<Rigidbody2D>()->bodyType(RigidbodyType2D::static_);
  Node* hero = Ball({0, -1});
  auto* joint = hero->AddComponent<DistanceJoint2D>();
  joint->enabled(false);
  EXPECT_FALSE(joint->connected());
  Frames(30);
  EXPECT_LT(Body(hero)->position().y, -2);  // falls freely

  // As the hero hooks: connect, enable, then shorten.
  joint->connectedBody(Body(hook));
  joint->enabled(true);
  ASSERT_TRUE(joint->connected());
  float reach = glm::distance(Body(hero)->position(), glm::vec2(3, 0));
  EXPECT_NEAR(joint->distance(), reach, 1e-4);
  joint->distance(reach - 0.5f);
  Frames(180);
  EXPECT_LE(glm::distance(Body(hero)->position(), glm::vec2(3, 0)), reach - 0.5f + 0.02f);

  Object::Destroy(hook);  // the body at the other end goes: so does the joint
  EXPECT_FALSE(joint->connected());
  Frames(60);
  EXPECT_GT(glm::distance(Body(hero)->position(), glm::vec2(3, 0)), reach + 0.5f);  // flies off
}

}  // namespace
