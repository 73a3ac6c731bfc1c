// A tunnel from the shipped template on real Box2D: whatever lands on it slides along it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "game/stage/Tunnel.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Drops a ball onto the shipped tunnel at three tilts and reads its velocity after contact. The
// tunnel's own rotation gives the axes, so one set of expectations serves every angle.
class TunnelTest : public StageTest {};

TEST_F(TunnelTest, ContactRemovesTheVelocityAcrossTheTunnel) {
  for (float degrees : {0.0f, 30.0f, -20.0f}) {
    SCOPED_TRACE(degrees);
    Fresh();
    PhysicsWorld::Current().gravity({0, 0});
    Node* tunnel = Resources::Load<Template>("stageObj/tunnel")->Instantiate();
    tunnel->localEulerAngles({0, 0, degrees});
    tunnel->GetComponent<Tunnel>()->Init();
    const glm::vec3 up = tunnel->rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 along = tunnel->rotation() * glm::vec3(1, 0, 0);

    Node* ball = Node::Create("ball");
    // The start lies on the tunnel's upper side, and a little back along it because the ball
    // drifts forward as it falls.
    ball->position(up * 0.6f - along * 0.3f);
    auto* body = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->radius(0.25f);
    const glm::vec3 aim = along * 2.0f - up * 3.0f;
    body->velocity({aim.x, aim.y});

    int frames = 0;
    // Only contact can end the approach, as gravity is off. At 3 units a second the ball closes
    // 0.05 a frame.
    while (glm::dot(glm::vec3(body->velocity(), 0), up) < -0.01f && frames < 60) {
      Frames(1);
      ++frames;
    }
    ASSERT_LT(frames, 60) << "never touched the tunnel";
    const glm::vec3 v(body->velocity(), 0);
    EXPECT_NEAR(glm::dot(v, up), 0, 1e-4);
    EXPECT_GT(glm::dot(v, along), 1) << "it slides on along the tunnel";
  }
}

}  // namespace
