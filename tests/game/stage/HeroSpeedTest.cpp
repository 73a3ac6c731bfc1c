// The shipped hero against the shipped boards and tunnel on real Box2D, at the speeds play
// reaches and well beyond: its body's continuous collision never lets it through a piece.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/scene/Node.h"
#include "game/stage/Board.h"
#include "game/stage/Tunnel.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

class HeroSpeedTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    Setting* s =
        Resources::Load<Template>("stageObj/setting")->Instantiate()->GetComponent<Setting>();
    s->SetInst();
    PhysicsWorld::Current().gravity(s->gravity);
    for (auto m :
         {StagePhysicsMaterial::board, StagePhysicsMaterial::board1, StagePhysicsMaterial::board2})
      _mats[m] =
          Resources::Load<PhysicsMaterial2D>(std::string("physicsMat/") + std::string(EnumName(m)));
  }

  Node* Piece(const std::string& tpl, float degrees) {
    Node* n = Resources::Load<Template>("stageObj/" + tpl)->Instantiate();
    n->localEulerAngles({0, 0, degrees});
    if (Board* board = n->GetComponent<Board>()) board->Init(_mats, nullptr);
    if (Tunnel* tunnel = n->GetComponent<Tunnel>()) tunnel->Init();
    return n;
  }

  Board::Mats _mats;
};

// The fastest the hero gets in play is a fall from the top of the screen to the fail
// line, about 17 units/s with the shipped gravity; a push from a hook adds under 2.
TEST_F(HeroSpeedTest, NeverPassesThroughABoardOrTunnel) {
  struct Case {
    const char* piece;
    float pieceDegrees;
    float approachDegrees;  // direction of flight, from the piece's down axis
  };
  const Case cases[] = {
      {"board", 0, 0},      {"board", 0, 60},    {"board", 20, -30}, {"board2", -15, 0},
      {"boardBreak", 0, 0}, {"tunnel", -15, 10}, {"tunnel", 0, 70},
  };
  for (const Case& c : cases) {
    for (float speed : {20.0f, 40.0f, 80.0f}) {
      Scene::Reset();
      Node* piece = Piece(c.piece, c.pieceDegrees);
      const glm::vec3 up = piece->rotation() * glm::vec3(0, 1, 0);
      const float a = glm::radians(c.approachDegrees);
      const glm::vec3 along = glm::angleAxis(a, glm::vec3(0, 0, 1)) * -up;
      Node* hero = Resources::Load<Template>("stageObj/role")->Instantiate();
      // Half a frame's flight short of the piece, aimed at its middle.
      hero->position(-along * (0.5f + speed / 120));
      Rigidbody2D* body = hero->GetComponent<Rigidbody2D>();
      body->velocity({along.x * speed, along.y * speed});
      for (int frame = 0; frame < 20; ++frame) {
        Loop::Step(kFrame);
        const float side = glm::dot(hero->position() - piece->position(), up);
        ASSERT_GT(side, 0) << c.piece << " at " << c.pieceDegrees << " deg, flight "
                           << c.approachDegrees << " deg, " << speed << " units/s, frame " << frame;
      }
    }
  }
}

}  // namespace
