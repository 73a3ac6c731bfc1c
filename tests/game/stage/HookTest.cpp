// A hook built from the shipped hook template: its three looks and the marker's animation.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/stage/Hook.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

class HookTest : public StageTest {
 protected:
  // Init runs before each test because it puts the hook into its normal look, the starting point
  // of both tests. The marker is the template's child named "selected".
  void SetUp() override {
    StageTest::SetUp();
    node = Resources::Load<Template>("stageObj/hook")->Instantiate();
    hook = node->GetComponent<Hook>();
    hook->Init();
    marker = node->Find("selected");
  }
  std::shared_ptr<const Sprite> Picture() const {
    return node->GetComponent<SpriteRenderer>()->sprite();
  }
  Animator* MarkerAnimator() const { return marker->GetComponent<Animator>(); }

  Node* node = nullptr;
  Hook* hook = nullptr;
  Node* marker = nullptr;
};

TEST_F(HookTest, EachStateShowsItsPictureAndTheMarkerOnlyWhenSelected) {
  const auto normal = Resources::Load<Sprite>("stageRes/hook/normal");
  const auto hooked = Resources::Load<Sprite>("stageRes/hook/hooked");
  EXPECT_EQ(hook->state(), HookState::normal);
  EXPECT_EQ(Picture(), normal);
  EXPECT_FALSE(marker->activeSelf());

  struct Case {
    HookState state;
    std::shared_ptr<const Sprite> picture;
    bool marker;
  };
  // Every entry differs from the state before it, starting from normal, because an unforced change
  // to the current state does nothing. Selected comes up twice so that it is reached from normal
  // and from hooked. It shares the normal picture, so the marker is all that tells those two looks
  // apart.
  for (const Case& c :
       {Case{HookState::selected, normal, true}, Case{HookState::hooked, hooked, false},
        Case{HookState::selected, normal, true}, Case{HookState::normal, normal, false}}) {
    SCOPED_TRACE(EnumName(c.state));
    hook->ChgState(c.state, false);
    EXPECT_EQ(hook->state(), c.state);
    EXPECT_EQ(Picture(), c.picture);
    EXPECT_EQ(marker->activeSelf(), c.marker);
    // The animation is looked at only while the marker is showing; currentState must then name the
    // pulse.
    if (c.marker) {
      EXPECT_EQ(MarkerAnimator()->currentState(), "selected");
    }
  }
}

TEST_F(HookTest, TheSameStateChangesNothingUnlessForced) {
  hook->ChgState(HookState::selected, false);
  // 12 frames are 0.2 s of pulse, well over the 0.1 s asked for below. The time has to be above
  // zero here, or an animation that was restarted would look the same as one left alone.
  Frames(12);
  const float played = MarkerAnimator()->stateTime();
  ASSERT_GT(played, 0.1f);
  // The pulse is not restarted by a repeated selection...
  hook->ChgState(HookState::selected, false);
  EXPECT_EQ(MarkerAnimator()->stateTime(), played);
  // ...but a forced redraw is.
  hook->ChgState(HookState::selected, true);
  EXPECT_EQ(MarkerAnimator()->stateTime(), 0);
  // Init always redraws the normal look.
  node->GetComponent<SpriteRenderer>()->sprite(nullptr);
  hook->ChgState(HookState::normal, false);
  hook->Init();
  EXPECT_EQ(Picture(), Resources::Load<Sprite>("stageRes/hook/normal"));
  EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
