/*
 * Checks how an Animator turns state time into sprite frames, node placement and alpha, both for
 * states built in code and for states parsed from template JSON. Make puts one animator on a node,
 * Loop::Step then advances the clock by a chosen amount, and the test reads the result back from
 * the node and its renderer. Since the steps are fixed, each expected pose can be worked out by
 * hand from the keys or the frame rate. The scene and the clock are reset before each test, so no
 * state time or time scale leaks from one to the next.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Loop.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/TestPaths.h"

namespace engine::test {
namespace {

// Each call makes a separate Sprite. The tests compare the shared pointers, so they tell which
// frame is shown by identity and not by its colour.
std::shared_ptr<const Sprite> Frame(Color c) { return std::make_shared<Sprite>(SolidSprite(c)); }

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Resources::SetRoot(testsupport::AssetsDir());
  }
  void TearDown() override { Scene::Reset(); }
  static void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Loop::Step(dt);
  }

  // A node with a sprite renderer and an animator holding `state`, enabled afterwards.
  Animator* Make(AnimatorState state, Node* parent = nullptr) {
    Node* n = Node::Create("anim", parent);
    // The node is inactive while it is put together, so the animator is first enabled with its
    // state already added. Enabling is what starts the default state; without this the animator
    // would come up with nothing to play.
    n->SetActive(false);
    _sprite = n->AddComponent<SpriteRenderer>();
    Animator* a = n->AddComponent<Animator>();
    a->AddState(std::move(state));
    n->SetActive(true);
    return a;
  }

  std::vector<std::shared_ptr<const Sprite>> _frames{Frame({1, 0, 0, 1}), Frame({0, 1, 0, 1}),
                                                     Frame({0, 0, 1, 1})};
  // Set by Make, so it belongs to the node of the latest call; a test that resets the scene must
  // call Make again before using it.
  SpriteRenderer* _sprite = nullptr;
};

TEST_F(AnimatorTest, FramesChangeOnTimeAndLoopOrHoldTheLast) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "once");
    Scene::Reset();
    AnimatorState s;
    s.name = "run";
    s.loop = loop;
    s.fps = 10;  // 0.1 s per frame, 0.3 s in all
    s.frames = _frames;
    Animator* a = Make(s);
    EXPECT_EQ(a->currentState(), "run");
    EXPECT_EQ(_sprite->sprite(), _frames[0]);  // shown at once, before any frame
    // Frame index seen after each 0.035 s frame (0.035, 0.07, 0.105 …).
    const std::vector<int> looped{0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1};
    // Both lists agree up to the eighth step at 0.28 s. The ninth, at 0.315 s, is past the 0.3 s
    // length: the loop wraps to 0.015 s and shows frame 0, while the single run stays on frame 2.
    // No step lands on a multiple of 0.1 s, so rounding cannot shift the expected frame.
    const std::vector<int> once{0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    const std::vector<int>& want = loop ? looped : once;
    for (std::size_t i = 0; i < want.size(); ++i) {
      Frames(1, 0.035f);
      EXPECT_EQ(_sprite->sprite(), _frames[static_cast<std::size_t>(want[i])])
          << "after frame " << i + 1;
    }
    // A state that does not loop stops playing once its last frame has run out, though that frame
    // stays on the renderer.
    EXPECT_EQ(a->isPlaying(), loop);
  }
}

TEST_F(AnimatorTest, KeyTracksInterpolateLinearlyAndMoveTheNodeFromItsPlacement) {
  AnimatorState s;
  s.name = "move";
  s.loop = false;
  // Each track is a list of times and a list of values of the same length. The tracks end or begin
  // at different times on purpose: scale is finished at 0.5 s and alpha only starts there, so the
  // value held outside a track's keys is tested too.
  s.position = {{0, 1}, {{0, 0, 0}, {2, 4, 0}}};
  s.scale = {{0, 0.5f}, {glm::vec3(1), glm::vec3(2)}};
  s.rotation = {{0, 1}, {0, 90}};
  s.alpha = {{0.5f, 1}, {1, 0}};
  Node* parent = Node::Create("parent");
  Animator* a = Make(s, parent);
  Node* n = a->node();
  n->localPosition({0, 0, 3});  // placed after the animator started: the offsets add to it
  _sprite->color({0.2f, 0.4f, 0.6f, 1});
  // At 0.25 s the position is a quarter of the way, (0.5, 1), scale is half way through its
  // shorter track, 1.5, and rotation is 90 × 0.25 = 22.5 degrees.
  Frames(1, 0.25f);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-5);
  EXPECT_NEAR(n->localPosition().y, 1.0f, 1e-5);
  EXPECT_EQ(n->localPosition().z, 3.0f);
  EXPECT_NEAR(n->localScale().x, 1.5f, 1e-5);
  EXPECT_NEAR(n->localEulerAngles().z, 22.5f, 1e-3);
  EXPECT_EQ(_sprite->color().a, 1.0f);                         // before the first alpha key
  n->localPosition(n->localPosition() + glm::vec3(10, 0, 0));  // moved from outside
  Frames(1, 0.5f);                                             // 0.75 s
  // The track gives 2 × 0.75 = 1.5 and the outside move of 10 is kept. An animator that wrote
  // absolute positions would put the node back at 1.5.
  EXPECT_NEAR(n->localPosition().x, 11.5f, 1e-5);
  EXPECT_NEAR(n->localScale().y, 2.0f, 1e-5);  // after the last key
  EXPECT_NEAR(n->localEulerAngles().z, 67.5f, 1e-3);
  EXPECT_NEAR(_sprite->color().a, 0.5f, 1e-5);
  EXPECT_EQ(_sprite->color().g, 0.4f);  // only the alpha is animated
  // Runs to 1.75 s, past the last key. The end values hold: the offset (2, 4, 0) on top of the
  // outside 10 in x and the placed 3 in z.
  Frames(1, 1.0f);
  EXPECT_NEAR(glm::distance(n->localPosition(), glm::vec3(12, 4, 3)), 0.0f, 1e-5);
  EXPECT_EQ(_sprite->color().a, 0.0f);
}

TEST_F(AnimatorTest, AlphaReachesTheSubtreeOnlyWhenAsked) {
  for (bool children : {false, true}) {
    SCOPED_TRACE(children ? "children" : "own");
    Scene::Reset();
    std::string error;
    // One fade from 1 to 0 over a second on the root, with two renderers of different kinds below
    // it. The label is inactive, which shows that the fade also reaches children that are not
    // being drawn.
    Template t("test/fade", Json::parse(std::string(R"({"components":[{"type":"SpriteRenderer"},
      {"type":"Animator","alphaInChildren":)") +
                                        (children ? "true" : "false") + R"(,
       "states":[{"name":"fade","loop":false,"alpha":[[0,1],[1,0]]}]}],
      "children":[{"name":"kid","components":[{"type":"SpriteRenderer"}]},
                  {"name":"label","active":false,"components":[{"type":"TextMesh","text":"a"}]}]})"));
    Node* root = t.Instantiate(nullptr, true, &error);
    ASSERT_TRUE(root) << error;
    Frames(1, 0.5f);
    EXPECT_NEAR(root->GetComponent<SpriteRenderer>()->color().a, 0.5f, 1e-5);
    EXPECT_NEAR(root->Find("kid")->GetComponent<SpriteRenderer>()->color().a,
                children ? 0.5f : 1.0f, 1e-5);
    EXPECT_NEAR(root->Find("label")->GetComponent<TextMesh>()->color().a, children ? 0.5f : 1.0f,
                1e-5);
    // The renderers found are kept between frames, but not past a change to the tree: a
    // renderer added mid-fade fades too, and one destroyed is let go.
    Node* late = Node::Create("late", root);
    auto* lateSprite = late->AddComponent<SpriteRenderer>();
    Object::Destroy(root->Find("kid"));
    // Two steps of 0.125 s bring the fade to 0.75 s, so alpha is 0.25. The second step runs after
    // the kid is gone and would touch a freed renderer if the kept list were not renewed.
    Frames(2, 0.125f);  // the kid is freed after the first of them
    EXPECT_NEAR(root->GetComponent<SpriteRenderer>()->color().a, 0.25f, 1e-5);
    EXPECT_NEAR(lateSprite->color().a, children ? 0.25f : 1.0f, 1e-5);
  }
}

TEST_F(AnimatorTest, PlaySwitchesAndRestartsStatesInScaledTime) {
  AnimatorState idle;
  idle.name = "idle";
  idle.frames = {_frames[0]};
  AnimatorState blink;
  blink.name = "selected";
  blink.fps = 10;
  blink.frames = _frames;
  Animator* a = Make(idle);
  // Adding a state to an animator that is already running does not switch to it; idle goes on
  // until Play is called.
  a->AddState(blink);
  EXPECT_EQ(a->currentState(), "idle");
  EXPECT_TRUE(a->Play("selected"));
  Frames(1, 0.15f);
  EXPECT_EQ(_sprite->sprite(), _frames[1]);
  EXPECT_TRUE(a->Play("selected"));  // from the start again
  // Read with no frame in between: Play itself puts the first pose on the renderer.
  EXPECT_EQ(_sprite->sprite(), _frames[0]);
  // An unknown name is refused and leaves the running state as it was.
  EXPECT_FALSE(a->Play("missing"));
  EXPECT_EQ(a->currentState(), "selected");

  // With the time scale at 0, five frames of 0.1 s add nothing to the state time; unscaled, they
  // would have moved the sprite on.
  Time::timeScale(0);
  Frames(5, 0.1f);
  EXPECT_EQ(_sprite->sprite(), _frames[0]);
  Time::timeScale(1);
  a->speed(2);
  Frames(1, 0.1f);  // 0.2 s of state time
  EXPECT_EQ(_sprite->sprite(), _frames[2]);

  // Enabling again plays the default state (the first, when none is named).
  a->node()->SetActive(false);
  a->node()->SetActive(true);
  EXPECT_EQ(a->currentState(), "idle");
  // The default is looked up when the animator is enabled, so setting it does not disturb the
  // running state. Switching the component off and on restarts it just as switching the node does.
  a->defaultState("selected");
  a->enabled(false);
  a->enabled(true);
  EXPECT_EQ(a->currentState(), "selected");
}

// A looping decoration with rounds comes to rest at its first pose, so a still screen stops
// changing; played again, it goes round again.
TEST_F(AnimatorTest, LoopWithRoundsRestsAtItsFirstPoseUntilPlayedAgain) {
  AnimatorState s;
  s.name = "wave";
  s.fps = 10;  // 0.3 s a round
  s.frames = _frames;
  s.rounds = 2;
  Animator* a = Make(s);
  // 0.5 s is 0.2 s into the second round, which at 10 frames a second is frame 2.
  Frames(10, 0.05f);  // 0.5 s: into the second round
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(_sprite->sprite(), _frames[2]);
  Frames(2, 0.05f);  // 0.6 s: two rounds done
  EXPECT_FALSE(a->isPlaying());
  // The end differs from a state that does not loop: after 2 × 0.3 s the first frame is shown
  // again, not the last one held.
  EXPECT_EQ(_sprite->sprite(), _frames[0]);
  Frames(20, 0.05f);
  EXPECT_EQ(_sprite->sprite(), _frames[0]);
  EXPECT_FLOAT_EQ(a->stateTime(), 0.0f);
  ASSERT_TRUE(a->Play("wave"));
  Frames(3, 0.05f);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(_sprite->sprite(), _frames[1]);
}

TEST_F(AnimatorTest, TemplateStatesLoadTheirSpritesAndRejectBadKeys) {
  std::string error;
  // The default state is the second in the list, so naming it must win over the rule that the
  // first one plays. The scale keys use both accepted forms, a single number and an [x, y] pair.
  Template good("test/good", Json::parse(R"({"components":[{"type":"SpriteRenderer"},
    {"type":"Animator","defaultState":"crack","states":[
      {"name":"still"},
      {"name":"crack","loop":false,"fps":8,
       "frames":["stageRes/board/crack-1","stageRes/board/crack-2","stageRes/board/crack-3"],
       "scale":[[0,1],[0.2,[1.1,0.9]]]}]}]})"));
  Node* root = good.Instantiate(nullptr, true, &error);
  ASSERT_TRUE(root) << error;
  auto* animator = root->GetComponent<Animator>();
  EXPECT_EQ(animator->currentState(), "crack");
  EXPECT_TRUE(animator->HasState("still"));
  const auto& sprite = root->GetComponent<SpriteRenderer>()->sprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->WorldSize(), glm::vec2(2.0f, 0.44f));  // crack-1 is 200 × 44 pixels

  // A faulty state and a piece of text its error message must contain.
  struct Bad {
    const char* state;
    const char* mention;
  };
  // Besides wrong shapes and unknown keys, the list has numbers that are valid JSON but unusable:
  // 1e39 is beyond the largest float, about 3.4e38, and 1e-30 is positive yet is still refused as
  // a frame rate.
  const Bad bad[] = {
      {R"({"name":"a","position":[[0.5,[0,0]],[0.2,[1,1]]]})", "rising time order"},
      {R"({"name":"a","position":[[0,[0]]]})", "[x, y] or [x, y, z]"},
      {R"({"name":"a","alpha":[[0,2]]})", "alpha from 0 to 1"},
      {R"({"name":"a","frames":["stageRes/board/nothing"]})", "stageRes/board/nothing"},
      {R"({"name":"a","fps":0})", "above 0"},
      {R"({"name":"a","fps":1e-30})", "above 0"},
      {R"({"name":"a","length":1e39})", "\"length\""},
      {R"({"name":"a","rotation":[[0,1e39]]})", "degrees"},
      {R"({"name":"a","scale":[[1e39,1]]})", "rising time order"},
      {R"({"name":"a","colour":1})", "colour"},
      {R"({"name":"a","rounds":-1})", "\"rounds\""},
      {R"({"name":"a","rounds":1.5})", "\"rounds\""},
      {R"({"loop":true})", "\"name\""},
  };
  for (const Bad& b : bad) {
    Template t("test/bad",
               Json::parse(std::string(R"({"components":[{"type":"Animator","states":[)") +
                           b.state + "]}]}"));
    // Cleared for each case, so a message left by the one before cannot satisfy the checks below.
    error.clear();
    EXPECT_FALSE(t.Instantiate(nullptr, true, &error)) << b.state;
    EXPECT_NE(error.find("test/bad.json: /components/0/states"), std::string::npos) << error;
    EXPECT_NE(error.find(b.mention), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine::test
