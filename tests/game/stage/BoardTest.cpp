// Boards from the shipped templates on real Box2D: the hit pictures by impact speed, the
// break of a breakable board, the materials, and the hero's pose on contact.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/Board.h"
#include "game/stage/BoardStub.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Drives boards built from the shipped templates in two ways: hand-made contacts passed straight
// to the board's collision handler, and a ball or the hero falling under Box2D. A test usually
// builds a board, causes a contact, steps frames and then compares the sprite on show, the child
// nodes and whether the body is still simulated. The fixture holds the material table and the
// damaged picture that a board is given at Init, so both must be loaded before a board is made.
class BoardTest : public StageTest {
 protected:
  // The base setup runs first, then the speed thresholds 6 and 12 that the hit cases are built
  // around. Each material is loaded under its enum name, and `none` gets no entry here.
  void SetUp() override {
    StageTest::SetUp();
    UseSettings(R"({"maxBoardSmallVelocity": 6, "maxBoardMidVelocity": 12})");
    PhysicsWorld::Current().gravity({0, -10});
    for (auto m :
         {StagePhysicsMaterial::board, StagePhysicsMaterial::board1, StagePhysicsMaterial::board2})
      mats[m] =
          Resources::Load<PhysicsMaterial2D>(std::string("physicsMat/") + std::string(EnumName(m)));
  }
  // The node is placed and turned before Init, so the board starts in its final pose. Init has
  // already run on return, so a test that changes the stub first has to instantiate the template
  // itself.
  Board* Make(const std::string& tpl, glm::vec2 at = {0, 0}, float degrees = 0) {
    Node* n = Resources::Load<Template>("stageObj/" + tpl)->Instantiate();
    n->position({at, 0});
    n->localEulerAngles({0, 0, degrees});
    Board* board = n->GetComponent<Board>();
    board->Init(mats, damaged);
    return board;
  }
  static std::shared_ptr<const Sprite> Picture(Board* b) {
    return b->node()->GetComponent<SpriteRenderer>()->sprite();
  }
  // Calls the handler directly with only the relative velocity filled in, so the impact speed is
  // exact rather than whatever the solver produces.
  static void Hit(Board* b, glm::vec2 relativeVelocity) {
    Collision2D c;
    c.relativeVelocity = relativeVelocity;
    b->OnCollisionEnter2D(c);
  }
  static Node* Ball(glm::vec2 at) {
    Node* n = Node::Create("ball");
    n->position({at, 0});
    n->AddComponent<Rigidbody2D>();
    n->AddComponent<CircleCollider2D>()->radius(0.25f);
    return n;
  }
  // Sprites are compared as shared pointers, so the tests rely on loading the same path twice
  // giving the same object.
  static std::shared_ptr<const Sprite> Sprite_(const std::string& path) {
    return Resources::Load<Sprite>(path);
  }

  Board::Mats mats;
  // Loaded while the fixture is constructed, which is before SetUp runs.
  std::shared_ptr<const Sprite> damaged = Resources::Load<Sprite>("stageRes/board/damaged");
};

// The first two velocities straddle the limit of 6 and the next two that of 12. A speed of 30
// along a level board has nothing across it and gives the small bend, while -12.5 in x on a board
// turned 90 degrees is all across it and gives the big one.
TEST_F(BoardTest, HitShowsBackThenTheBendOfItsSpeedThenRest) {
  struct Case {
    glm::vec2 velocity;
    float degrees;
    const char* bend;
  };
  // Thresholds 6 and 12 are strict; only the speed across the board counts.
  const Case cases[] = {
      {{0, -6}, 0, "small"},    {{0, -6.01f}, 0, "mid"}, {{0, 12}, 0, "mid"},
      {{0, -12.01f}, 0, "big"}, {{30, 0}, 0, "small"},   {{-12.5f, 0}, 90, "big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bend) + " at " + std::to_string(c.velocity.x) + "," +
                 std::to_string(c.velocity.y));
    Board* board = Make("board", {0, 0}, c.degrees);
    Hit(board, c.velocity);
    EXPECT_EQ(Picture(board), Sprite_("stageRes/board/board-back"));
    // After 4 frames the back picture has given way to the bend, and 3 more frames bring the rest
    // picture.
    Frames(4);
    EXPECT_EQ(Picture(board), Sprite_(std::string("stageRes/board/board-") + c.bend));
    Frames(3);
    EXPECT_EQ(Picture(board), Sprite_("stageRes/board/board-normal"));
    // Every case uses the origin, so the old board is removed before the next is made.
    Object::Destroy(board->node());
  }
}

TEST_F(BoardTest, FallingBallHitsTheBoardWithAVibration) {
  Board* board = Make("board");
  Ball({0, 1.5f});
  int frames = 0;
  // Stops at the first change of picture, so the check below sees the frame of the hit. The fall
  // takes about half a second, and 120 frames are two.
  while (Picture(board) == Sprite_("stageRes/board/board-normal") && frames < 120) {
    Frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 120) << "the ball never touched the board";
  EXPECT_EQ(Picture(board), Sprite_("stageRes/board/board-back"));
  EXPECT_TRUE(Traced("vibrate"));
}

TEST_F(BoardTest, MaterialComesFromTheStubAndNoneMeansBoard2) {
  struct Case {
    const char* tpl;
    StagePhysicsMaterial stub;
    StagePhysicsMaterial want;
  };
  for (const Case& c : {Case{"board", StagePhysicsMaterial::board, StagePhysicsMaterial::board},
                        Case{"board1", StagePhysicsMaterial::board1, StagePhysicsMaterial::board1},
                        Case{"board1", StagePhysicsMaterial::none, StagePhysicsMaterial::board2}}) {
    SCOPED_TRACE(c.tpl);
    Node* n = Resources::Load<Template>(std::string("stageObj/") + c.tpl)->Instantiate();
    // Set before Init, which picks the material from the stub.
    n->GetComponent<BoardStub>()->_material = c.stub;
    n->GetComponent<Board>()->Init(mats, damaged);
    EXPECT_EQ(n->GetComponent<Rigidbody2D>()->sharedMaterial(), mats[c.want]);
    EXPECT_EQ(n->GetComponent<Collider2D>()->sharedMaterial(), mats[c.want]);
  }
  // The three materials bounce clearly differently.
  EXPECT_GT(mats[StagePhysicsMaterial::board]->bounciness(),
            mats[StagePhysicsMaterial::board1]->bounciness() + 0.2f);
  EXPECT_GT(mats[StagePhysicsMaterial::board1]->bounciness(),
            mats[StagePhysicsMaterial::board2]->bounciness() + 0.2f);
}

TEST_F(BoardTest, BreakableBoardCracksOnTheFirstContactAndBreaksOnTheSecond) {
  Board* board = Make("boardBreak");
  Node* shadow = board->node()->Find("shadow");
  Node* ani = board->node()->Find("ani");
  auto* body = board->node()->GetComponent<Rigidbody2D>();
  EXPECT_EQ(Picture(board), Sprite_("stageRes/board/broken"));
  // One ball: its first landing cracks the board, the landing after its bounce breaks it.
  Node* ball = Ball({0, 1.5f});
  int frames = 0;
  // The crack takes the sprite away while its animation plays under `ani`, so a null picture marks
  // the first contact.
  while (Picture(board) && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 120) << "no first contact";
  EXPECT_FALSE(shadow->activeSelf());
  ASSERT_EQ(ani->childCount(), 1u);
  Frames(28);  // past the 0.45 s of the crack
  EXPECT_EQ(Picture(board), damaged);
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_EQ(ani->childCount(), 0u);
  // A cracked board must stay solid, or the ball could not bounce and land on it again.
  EXPECT_TRUE(body->simulated());

  frames = 0;
  // The second contact is seen by the body leaving the simulation, because the picture alone would
  // not tell a break from a crack.
  while (body->simulated() && frames < 180) {
    Frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 180) << "no second contact";
  EXPECT_EQ(Picture(board), nullptr);
  EXPECT_FALSE(shadow->activeSelf());
  EXPECT_EQ(ani->childCount(), 1u);
  // Gone from the simulation: the ball falls through.
  Frames(60);
  EXPECT_LT(ball->position().y, -1);
  Frames(60);
  EXPECT_EQ(ani->childCount(), 0u) << "the break animation ends after 1.8 s";

  board->Reset();
  EXPECT_TRUE(body->simulated());
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_EQ(Picture(board), Sprite_("stageRes/board/broken"));
}

TEST_F(BoardTest, ContactDuringTheCrackBreaksAtOnce) {
  Board* board = Make("boardBreak");
  auto* body = board->node()->GetComponent<Rigidbody2D>();
  Hit(board, {0, -3});
  Frames(10);  // 0.17 s into the crack
  Hit(board, {0, -3});
  EXPECT_FALSE(body->simulated());
  EXPECT_EQ(Picture(board), nullptr);
  // 10 and 30 frames make about 0.67 s since the first hit, past the crack's 0.45 s, so a crack
  // still running would have shown itself.
  Frames(30);
  EXPECT_EQ(Picture(board), nullptr) << "the interrupted crack never shows the damaged picture";
}

// A restart while the crack runs: the board is whole again, and stays whole.
TEST_F(BoardTest, ResetDuringTheCrackStopsIt) {
  Board* board = Make("boardBreak");
  Node* shadow = board->node()->Find("shadow");
  Hit(board, {0, -3});
  Frames(10);  // 0.17 s into the crack
  board->Reset();
  // Together with the 10 frames before the reset this is about 0.83 s, well beyond the 0.45 s at
  // which an unstopped crack would swap in the damaged picture.
  Frames(40);  // past the end of the crack
  EXPECT_EQ(Picture(board), Sprite_("stageRes/board/broken"));
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_EQ(board->node()->Find("ani")->childCount(), 0u);
  // A whole board again: its next contact only cracks it.
  Hit(board, {0, -3});
  EXPECT_TRUE(board->node()->GetComponent<Rigidbody2D>()->simulated());
}

TEST_F(BoardTest, HeroLandingInTheJumpPoseCurlsIntoTheBall) {
  OverlayAssets assets;
  assets.Write("stages/stage902.json", R"({
    "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_boardRoot": "boards",
      "_buddyRoot": "buddies", "_failLine": "fail", "_succLine": "succ"}],
    "children": [
      {"name": "start", "position": [0, 1]},
      {"name": "boards", "children": [{"template": "stageObj/board", "position": [0, 0]}]},
      {"name": "buddies", "children": []},
      {"template": "stageObj/failLine", "name": "fail", "position": [0, -50]},
      {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})");
  // The start stage number has to match the file written above, and both must be in place before
  // the field starts.
  UseSettings(R"({"startStage": 902, "gravity": [0, -9]})");
  PlayField field;
  field.Start();
  // Without the jump pose at the start, the change checked at the end would prove nothing.
  ASSERT_TRUE(field.hero->Find("jump")->activeSelf());
  Board* board = field.Piece("boards")->GetChild(0)->GetComponent<Board>();
  int frames = 0;
  while (Picture(board) == Sprite_("stageRes/board/board-normal") && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 120) << "the hero never landed";
  EXPECT_TRUE(field.hero->Find("ball")->activeSelf());
  EXPECT_FALSE(field.hero->Find("jump")->activeSelf());
}

}  // namespace
