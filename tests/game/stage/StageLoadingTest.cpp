// Loading a stage template into live pieces on the real play field: the pieces next to their
// holders, their shadows, the materials, the background, and the restart in place.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "game/stage/Board.h"
#include "game/stage/Buddy.h"
#include "game/stage/FailLine.h"
#include "game/stage/Guide.h"
#include "game/stage/Hook.h"
#include "game/stage/SuccLine.h"
#include "game/stage/Tunnel.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Every kind of piece; two of the four buddies carry their Buddy already (the template's),
// two are bare holders that get theirs from the loader.
constexpr const char* kStage = R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_boardRoot": "boards", "_buddyRoot": "buddies", "_tunnelRoot": "tunnels", "_failLine": "fail",
    "_succLine": "succ", "_guide": "guide"}],
  "children": [
    {"name": "start", "position": [0, 2]},
    {"name": "hooks", "children": [{"template": "stageObj/hook", "position": [2, 4]}]},
    {"name": "boards", "children": [
      {"template": "stageObj/board1", "name": "plain", "position": [3, -2]},
      {"template": "stageObj/boardBreak", "name": "ice", "position": [8, -2]}]},
    {"name": "tunnels", "children": [{"template": "stageObj/tunnel", "position": [5, -1], "rotation": 20}]},
    {"name": "buddies", "children": [
      {"template": "stageObj/buddy", "name": "u1", "position": [20, 3], "overrides": {"": {"BuddyStub": {"_id": 5}}}},
      {"name": "u2", "position": [22, 3], "components": [{"type": "SpriteRenderer"}, {"type": "BuddyStub"}]},
      {"template": "stageObj/buddy", "name": "u3", "position": [24, 3]},
      {"name": "u4", "position": [26, 3], "components": [{"type": "SpriteRenderer"}, {"type": "BuddyStub"}]}]},
    {"template": "stageObj/guide", "name": "guide", "position": [20, 3]},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -6]},
    {"template": "stageObj/succLine", "name": "succ", "position": [40, 0]}]})";

// Builds the play field on demand rather than in the fixture's setup: a test has no field until it
// calls Play(), since the stage file and the settings have to be in place before the field starts.
class StageLoadingTest : public StageTest {
 protected:
  // Writes the template and settings first and starts the field last, because Start() loads
  // whatever stage startStage names at that moment. The fixture owns the field, so the returned
  // reference lasts until the test ends; a second call would replace the field and leave the first
  // reference dangling.
  PlayField& Play() {
    _assets.Write("stages/stage904.json", kStage);
    // Zero gravity keeps pieces and hero from being pulled off the positions the tests compare.
    // The shadow offset differs in x and y, so swapped axes or a lost sign would show.
    UseSettings(R"({"startStage": 904, "gravity": [0, 0], "stageShadowOffset": [0.1, -0.2],
                    "shadowColor": [0, 0, 0.1, 0.4]})");
    _field = std::make_unique<PlayField>();
    _field->Start();
    return *_field;
  }

  OverlayAssets _assets;
  // Declared after _assets so that it is destroyed before them.
  std::unique_ptr<PlayField> _field;
};

TEST_F(StageLoadingTest, EveryPieceGetsItsLiveComponentAndTheStageItsPositions) {
  PlayField& f = Play();
  Node* hook = f.Piece("hooks")->GetChild(0);
  ASSERT_TRUE(hook->GetComponent<Hook>());
  EXPECT_EQ(hook->GetComponent<Hook>()->state(), HookState::normal);
  EXPECT_TRUE(f.Piece("boards/plain")->GetComponent<Board>());
  EXPECT_TRUE(f.Piece("tunnels")->GetChild(0)->GetComponent<Tunnel>());
  EXPECT_TRUE(f.Piece("guide")->GetComponent<Guide>());
  EXPECT_TRUE(f.Piece("succ")->GetComponent<SuccLine>());
  EXPECT_TRUE(f.Piece("fail")->GetComponent<FailLine>());
  EXPECT_EQ(Stage::allRescueNum(), 4u) << "also counting the buddies that carried their Buddy";
  // u1 and u3 would show two components if the loader added a Buddy without looking for an
  // existing one; u2 and u4 would show none if it skipped bare holders.
  for (const char* name : {"u1", "u2", "u3", "u4"}) {
    std::vector<Buddy*> buddies;
    f.Piece(std::string("buddies/") + name)->GetComponentsInChildren<Buddy>(buddies, true);
    EXPECT_EQ(buddies.size(), 1u) << name;
  }
  // A buddy's character comes from its holder: its picture is that skin's jump pose.
  EXPECT_EQ(f.Piece("buddies/u1")->GetComponent<SpriteRenderer>()->sprite(),
            Resources::Load<Sprite>("stageRes/role/5-jump"));
  // The expected values are the template's own positions, whose two numbers leave z at 0.
  EXPECT_EQ(f.stage->succPos(), glm::vec3(40, 0, 0));
  EXPECT_EQ(f.stage->failPos(), glm::vec3(0, -6, 0));
  EXPECT_EQ(f.stage->hookRoot(), f.Piece("hooks"));
  EXPECT_EQ(f.hero->position(), glm::vec3(0, 2, 0));
  EXPECT_TRUE(f.Piece("guide/tip")->activeSelf()) << "the hint shows on a fresh load";
}

TEST_F(StageLoadingTest, FixedPiecesCastTintedShadowsOfTheirOwnPictureAtTheOffset) {
  PlayField& f = Play();
  const int stageLayer = *Layers::IndexOf("stage");
  // The boards are named directly, while "hooks" and "tunnels" are roots that hold a single piece.
  for (const char* piece : {"boards/plain", "boards/ice", "hooks", "tunnels"}) {
    SCOPED_TRACE(piece);
    Node* node = f.Piece(piece);
    // Steps from a root to its piece. Having children is not enough to tell a root, as a board has
    // its shadow below it; the missing SpriteRenderer is what marks one.
    if (node->childCount() && !node->GetComponent<SpriteRenderer>()) node = node->GetChild(0);
    Node* shadow = node->Find("shadow");
    ASSERT_TRUE(shadow);
    // The offset is in world axes, even for a turned piece. The tunnel at (5, -1) is rotated by 20
    // degrees and its shadow is still expected at (5.1, -1.2); an offset turned with it would land
    // near (5.16, -1.15).
    EXPECT_NEAR(shadow->position().x, node->position().x + 0.1f, 1e-5);
    EXPECT_NEAR(shadow->position().y, node->position().y - 0.2f, 1e-5);
    EXPECT_EQ(shadow->layer(), stageLayer);
    auto* render = shadow->GetComponent<SpriteRenderer>();
    EXPECT_EQ(render->color(), (Color{0, 0, 0.1f, 0.4f}));
    EXPECT_EQ(render->sprite(), node->GetComponent<SpriteRenderer>()->sprite());
  }
  // The board's reset puts its shadow one below the board; the loader's -1 is for the rest.
  EXPECT_EQ(
      f.Piece("hooks")->GetChild(0)->Find("shadow")->GetComponent<SpriteRenderer>()->sortingOrder(),
      -1);
  EXPECT_EQ(f.Piece("tunnels")
                ->GetChild(0)
                ->Find("shadow")
                ->GetComponent<SpriteRenderer>()
                ->sortingOrder(),
            -1);
  // The success line's shadow keeps its own strip.
  Node* succShadow = f.Piece("succ/shadow");
  EXPECT_NEAR(succShadow->position().x, 40.1f, 1e-5);
  EXPECT_EQ(succShadow->GetComponent<SpriteRenderer>()->sprite(),
            Resources::Load<Sprite>("stageRes/line/succ"));
  EXPECT_EQ(f.Piece("succ/sprite/flag")->layer(), stageLayer);
}

TEST_F(StageLoadingTest, MaterialsAreLoadedOnceAndGivenToTheBoards) {
  PlayField& f = Play();
  // The enumerator's name doubles as the file name, so board1 is expected from physicsMat/board1;
  // renaming either side alone breaks the lookup. The pointers are compared, so a second copy with
  // equal values would fail.
  for (auto m :
       {StagePhysicsMaterial::board, StagePhysicsMaterial::board1, StagePhysicsMaterial::board2})
    EXPECT_EQ(Stage::GetMat(m), Resources::Load<PhysicsMaterial2D>(std::string("physicsMat/") +
                                                                   std::string(EnumName(m))));
  EXPECT_EQ(Stage::GetMat(StagePhysicsMaterial::none), nullptr);
  EXPECT_EQ(f.Piece("boards/plain")->GetComponent<Collider2D>()->sharedMaterial(),
            Stage::GetMat(StagePhysicsMaterial::board1));
}

// The field lists four backgrounds, one per chapter of ten stages; later chapters start the
// list over.
TEST_F(StageLoadingTest, TheBackgroundIsTheStagesChapters) {
  PlayField& f = Play();
  // The background is (stage - 1) / 10 % 4 + 1 in whole numbers. Stage 10 gives 0 and so bg1,
  // stage 11 gives bg2, stage 41 gives 4 % 4 = 0 and bg1 again, and stage 904 gives 90 % 4 = 2 and
  // bg3. Ending on 5 checks a step back to an earlier chapter.
  const std::pair<uint32_t, int> cases[] = {{1, 1},  {10, 1}, {11, 2}, {20, 2},  {21, 3},
                                            {31, 4}, {40, 4}, {41, 1}, {904, 3}, {5, 1}};
  for (const auto& [stage, bg] : cases) {
    SCOPED_TRACE(stage);
    _assets.Write("stages/stage" + std::to_string(stage) + ".json", kStage);
    UseSettings(R"({"gravity": [0, 0], "startStage": )" + std::to_string(stage) + "}");
    // The same field is started again for each case, so the background has to be replaced on a
    // load and not just set the first time.
    f.Start();
    auto sprite = f.camera->Find("bg")->GetComponent<SpriteRenderer>()->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(),
              Resources::Load<Sprite>("stageRes/bg/bg" + std::to_string(bg))->Name());
  }
}

TEST_F(StageLoadingTest, RestartAfterAFailureResetsBoardsAndBuddiesInPlace) {
  PlayField& f = Play();
  // These pointers are taken before the failure and used after it, which is valid only because the
  // restart keeps the stage instance.
  Node* ice = f.Piece("boards/ice");
  Board* board = ice->GetComponent<Board>();
  Buddy* buddy = f.Piece("buddies/u1")->GetComponent<Buddy>();
  Collision2D hit;
  // Two hits are needed to get the ice board to the state where its body is no longer simulated.
  // The callbacks are called directly, so no real contact has to be staged.
  board->OnCollisionEnter2D(hit);
  board->OnCollisionEnter2D(hit);
  ASSERT_FALSE(ice->GetComponent<Rigidbody2D>()->simulated());
  // Leaving the trigger is what counts the rescue, and it does so even with no collider passed.
  buddy->OnTriggerExit2D(nullptr);
  ASSERT_EQ(Stage::buddyRescueNum(), 1u);
  // The hint shows on a fresh load, so it must be hidden by now for the last check to tell a
  // restart from a reload.
  ASSERT_FALSE(f.Piece("guide/tip")->activeSelf());
  Node* stageInstance = f.Piece("");

  // The fail line is at y -6, so y -7 puts the hero below it, and the next frame reports the
  // failure through the normal path.
  f.hero->position({0, -7, 0});
  Frames(1);
  ASSERT_TRUE(Traced("stage fail"));
  EXPECT_EQ(f.Piece(""), stageInstance) << "not reloaded";
  // From here the checks undo the damage one by one: the board's body is back in the simulation,
  // its picture is the unhit one, which is the file called "broken", and the buddy waits again
  // with its own picture off and its help sign on.
  EXPECT_TRUE(ice->GetComponent<Rigidbody2D>()->simulated());
  EXPECT_EQ(ice->GetComponent<SpriteRenderer>()->sprite(),
            Resources::Load<Sprite>("stageRes/board/broken"));
  EXPECT_FALSE(buddy->node()->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(buddy->node()->Find("help")->activeSelf());
  EXPECT_EQ(Stage::buddyRescueNum(), 0u);
  EXPECT_FALSE(f.Piece("guide/tip")->activeSelf()) << "a restart keeps the hint hidden";
}

}  // namespace
