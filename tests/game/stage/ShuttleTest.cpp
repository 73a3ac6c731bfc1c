// The moving board from the shipped template on real Box2D: a board whose kinematic body
// rides its track on physics steps, bounces the hero as a board does while it moves, and
// after a restart is back at its start and moves the same way again.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/stage/Board.h"
#include "game/stage/Shuttle.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;
using boottest::TraceLines;

namespace {

// A moving board 2 units under the start, 1.5 units either side, there and back in 2 s,
// passing under the start as the falling hero gets there (0.67 s).
constexpr const char* kMoverStage = R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_boardRoot": "boards", "_buddyRoot": "buddies", "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 0]},
    {"name": "hooks", "children": []},
    {"name": "boards", "children": [{"template": "stageObj/boardMove", "name": "m",
      "position": [0, -2], "overrides": {".": {"Shuttle": {"_travel": 1.5, "_period": 2, "_phase": 0.17}}}}]},
    {"name": "buddies", "children": []},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -60]},
    {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})";

class ShuttleTest : public StageTest {
 protected:
  PlayField& Play() {
    _assets.Write("stages/stage908.json", kMoverStage);
    UseSettings(R"({"startStage": 908, "gravity": [0, -9], "showAdDeadNum": 9})");
    _field = std::make_unique<PlayField>();
    _field->Start();
    return *_field;
  }
  Node* Board() const { return _field->Piece("boards/m"); }

  OverlayAssets _assets;
  std::unique_ptr<PlayField> _field;
};

TEST_F(ShuttleTest, RidesItsTrackAndBouncesTheHeroAsABoard) {
  PlayField& f = Play();
  ASSERT_TRUE(Board()->GetComponent<game::Board>());
  auto* shuttle = Board()->GetComponent<Shuttle>();
  ASSERT_TRUE(shuttle);
  ASSERT_EQ(Board()->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::kinematic);
  float left = 0, right = 0;
  bool bounced = false;
  for (int step = 1; step <= 120; ++step) {
    const float vy = f.body->velocity().y;
    Frames(1);
    const glm::vec2 at(Board()->position());
    ASSERT_NEAR(glm::distance(at, shuttle->At(step / 60.0)), 0, 1e-3) << "step " << step;
    left = std::min(left, at.x);
    right = std::max(right, at.x);
    // Coming back up above the board: it bounced off it, not off anything else.
    bounced = bounced || (vy < 0 && f.body->velocity().y > 0 && f.hero->position().y > at.y);
  }
  EXPECT_NEAR(left, -1.5f, 0.01f);
  EXPECT_NEAR(right, 1.5f, 0.01f);
  EXPECT_TRUE(bounced) << "the hero comes back up off the moving board";
  EXPECT_TRUE(TraceLines("stage fail").empty());
}

TEST_F(ShuttleTest, ARestartPutsItBackAndPlaysTheSameAgain) {
  PlayField& f = Play();
  std::vector<glm::vec3> board, hero;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    board.push_back(Board()->position());
    hero.push_back(f.hero->position());
  }
  f.stage->OnStageFail();
  const glm::vec2 start = Board()->GetComponent<Shuttle>()->At(0);
  EXPECT_NEAR(glm::distance(glm::vec2(Board()->position()), start), 0, 1e-5);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_EQ(Board()->position(), board[frame]) << frame;
    ASSERT_EQ(f.hero->position(), hero[frame]) << frame;
  }
}

}  // namespace
