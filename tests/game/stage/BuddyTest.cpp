// Buddies on a real play field (real Box2D triggers, the stage's camera): the rescue, its
// count and message, and the flight off the top of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/progress/Lang.h"
#include "game/stage/Buddy.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// The hero starts inside buddy a; buddy b waits elsewhere (y set per case).
constexpr const char* kStage = R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_buddyRoot": "buddies",
    "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 0]},
    {"name": "buddies", "children": [
      {"template": "stageObj/buddy", "name": "a", "position": [0, 0]},
      {"template": "stageObj/buddy", "name": "b", "position": [-6, BY]}]},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -50]},
    {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})";

class BuddyTest : public StageTest {
 protected:
  PlayField& Play(float buddyBY = 0) {
    // The scene's floating tip, at home 2 units up.
    _tip = Build(R"({"name":"tips","components":[{"type":"Tip","_floatTxt":"float/txt",
        "_floatTip":"float"}],"children":[{"name":"float","position":[0,2,0],"children":[
        {"name":"txt","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]})");
    std::string stage = kStage;
    stage.replace(stage.find("BY"), 2, std::to_string(buddyBY));
    _assets.Write("stages/stage903.json", stage);
    UseSettings(R"({"startStage": 903, "gravity": [0, 0], "buddySpeed": 6, "buddyAngle": 15})");
    _field = std::make_unique<PlayField>();
    _field->Start();
    return *_field;
  }
  Node* BuddyNode(const char* name) const { return _field->Piece(std::string("buddies/") + name); }
  static bool PictureShown(Node* buddy) { return buddy->GetComponent<SpriteRenderer>()->enabled(); }
  // The floating tip's text and height while it shows; "" when hidden.
  std::pair<std::string, float> FloatTip() const {
    Node* shown = _tip->Find("float");
    if (!shown->activeSelf()) return {"", 0};
    return {shown->Find("txt")->GetComponent<Text>()->text(), shown->position().y};
  }
  static size_t TipsShown() {
    size_t n = 0;
    for (auto& line : Trace::Recorded()) n += line.find(" tip float ") != std::string::npos;
    return n;
  }

  OverlayAssets _assets;
  std::unique_ptr<PlayField> _field;
  Node* _tip = nullptr;
};

TEST_F(BuddyTest, LeavingTheTriggerRescuesOnceAndCounts) {
  PlayField& f = Play();
  Node* a = BuddyNode("a");
  EXPECT_EQ(Stage::allRescueNum(), 2u);
  EXPECT_FALSE(PictureShown(a)) << "waiting: help sign and animation, no picture";
  EXPECT_TRUE(a->Find("help")->activeSelf());
  EXPECT_EQ(a->Find("ani")->childCount(), 1u);
  Frames(2);  // the hero is inside the trigger
  Trace::StartRecording();
  f.hero->position({-3, -3, 0});
  Frames(1);
  EXPECT_EQ(Stage::buddyRescueNum(), 1u);
  EXPECT_TRUE(Traced("evt buddyRescue"));
  EXPECT_EQ(TipsShown(), 1u);
  EXPECT_EQ(FloatTip(), std::make_pair(Lang::Str(StrName::rescued, {1u, 2u}), 0.5f));
  EXPECT_TRUE(PictureShown(a));
  EXPECT_FALSE(a->Find("help")->activeSelf());
  EXPECT_FALSE(a->GetComponent<Rigidbody2D>()->simulated());
  // The rocket replaces the waiting animation.
  ASSERT_EQ(a->Find("ani")->childCount(), 1u);
  EXPECT_EQ(a->Find("ani")->GetChild(0)->name(), "rocket");

  // Back in and out again: nothing more (the body left the simulation; a stray exit neither).
  a->GetComponent<Buddy>()->OnTriggerExit2D(nullptr);
  EXPECT_EQ(Stage::buddyRescueNum(), 1u);
  EXPECT_EQ(TipsShown(), 1u);
}

TEST_F(BuddyTest, RescuedBuddyFliesAtItsAngleToJustAboveTheScreenTop) {
  PlayField& f = Play();
  Node* a = BuddyNode("a");
  Frames(2);
  f.hero->position({-3, -3, 0});
  Frames(1);
  // Its up axis 15 degrees above +x.
  const glm::vec3 up = a->rotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(up.x, std::cos(glm::radians(15.0f)), 1e-5);
  EXPECT_NEAR(up.y, std::sin(glm::radians(15.0f)), 1e-5);

  // Screen top 6.75 above the camera at height 0, raised by half the 1-unit picture.
  const float y1 = 6.75f + 0.5f;
  const glm::vec3 target{y1 / std::tan(glm::radians(15.0f)), y1, 0};
  const float seconds = glm::length(target) / 6;
  Frames(static_cast<int>(seconds / 2 / kFrame));
  EXPECT_LT(a->position().x, target.x / 3) << "an ease-in: slow at first";
  EXPECT_TRUE(PictureShown(a));
  Frames(static_cast<int>(seconds / 2 / kFrame) + 3);
  EXPECT_NEAR(a->position().x, target.x, 1e-3);
  EXPECT_NEAR(a->position().y, target.y, 1e-3);
  EXPECT_FALSE(PictureShown(a)) << "gone at the end of the flight";
  EXPECT_EQ(a->Find("ani")->childCount(), 0u);
}

TEST_F(BuddyTest, BuddyAboveTheScreenTopStaysPut) {
  Play(8);
  Node* b = BuddyNode("b");
  b->GetComponent<Buddy>()->OnTriggerExit2D(nullptr);
  EXPECT_TRUE(PictureShown(b));
  Frames(3);
  EXPECT_EQ(b->position(), glm::vec3(-6, 8, 0));
  EXPECT_FALSE(PictureShown(b)) << "a flight of no length ends at once";
}

TEST_F(BuddyTest, RestartBringsARescuedBuddyBackMidFlight) {
  PlayField& f = Play();
  Node* a = BuddyNode("a");
  Frames(2);
  f.hero->position({-3, -3, 0});
  Frames(30);
  ASSERT_GT(a->position().x, 0);
  f.hero->position({0, -60, 0});  // below the fail line: the attempt restarts
  Frames(1);
  ASSERT_TRUE(Traced("stage fail"));
  EXPECT_EQ(Stage::buddyRescueNum(), 0u);
  EXPECT_EQ(a->position(), glm::vec3(0));
  EXPECT_EQ(a->rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(PictureShown(a));
  EXPECT_TRUE(a->Find("help")->activeSelf());
  EXPECT_TRUE(a->GetComponent<Rigidbody2D>()->simulated());
  Frames(30);
  EXPECT_EQ(a->position(), glm::vec3(0)) << "the flight does not carry it off again";
}

}  // namespace
