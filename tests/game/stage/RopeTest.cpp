// The rope built from the shipped rope template: its length, its visibility, its skin.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/DataBase.h"
#include "game/stage/Hook.h"
#include "game/stage/Rope.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Every case starts with a rope instantiated from its template and initialised, plus a bare hero
// and a bare hook whose positions are the two ends. The cases drive it through Hook, len, Unhook
// or the skin event, then read the outcome from the node's active flag and the sprite renderer,
// where the y size is the rope's length.
class RopeTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    rope = Resources::Load<Template>("stageObj/rope")->Instantiate()->GetComponent<Rope>();
    rope->Init();
    render = rope->node()->GetComponent<SpriteRenderer>();
    hero = Node::Create("hero")->AddComponent<Role>();
    hook = Node::Create("hook")->AddComponent<Hook>();
  }

  Rope* rope = nullptr;
  SpriteRenderer* render = nullptr;
  Role* hero = nullptr;
  Hook* hook = nullptr;
};

TEST_F(RopeTest, HookShowsTheRopeAtTheHeroHookDistanceAndKeepsItsWidth) {
  EXPECT_FALSE(rope->node()->activeSelf()) << "hidden until the first hook";
  const float width = render->size().x;
  // Hero and hook are 3 apart across and 4 up, so the distance is exactly 5.
  hero->node()->position({3, -1, 0});
  hook->node()->position({0, 3, 0});
  rope->Hook(hero, hook);
  EXPECT_TRUE(rope->node()->activeSelf());
  EXPECT_FLOAT_EQ(rope->len(), 5);
  EXPECT_EQ(render->size(), glm::vec2(width, 5));
  rope->len(2.5f);
  EXPECT_EQ(render->size(), glm::vec2(width, 2.5f));
  rope->Unhook();
  EXPECT_FALSE(rope->node()->activeSelf());

  // The hero right on the hook.
  hero->node()->position({0, 3, 0});
  rope->Hook(hero, hook);
  EXPECT_EQ(rope->len(), 0);
}

TEST_F(RopeTest, FollowsTheSkinAlsoWhileHidden) {
  EXPECT_EQ(render->sprite(), Resources::Load<Sprite>("stageRes/rope/rope1"));
  // The skin is stored before the event goes out, so a listener already reads 7.
  DataBase::SetInt(DBKey::curSkin, 7);
  EvtCenter::Emit(Evt::skinChg);
  EXPECT_FALSE(rope->node()->activeSelf());
  EXPECT_EQ(render->sprite(), Resources::Load<Sprite>("stageRes/rope/rope7"));
}

}  // namespace
