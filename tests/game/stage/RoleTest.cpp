// The hero on a real play field (stage, camera, hero and rope from their templates, real
// Box2D), driven through the touch listeners it registers.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/TrailEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DataBase.h"
#include "game/stage/Hook.h"
#include "game/stage/Rope.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Hooks a, b (mirror images about x = 0) and c; success line at x 10, fail line at y -5.
constexpr const char* kHooks = R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_buddyRoot": "buddies", "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 0]},
    {"name": "hooks", "children": [
      {"template": "stageObj/hook", "name": "a", "position": [-2, 3]},
      {"template": "stageObj/hook", "name": "b", "position": [2, 3]},
      {"template": "stageObj/hook", "name": "c", "position": [9, 3]}]},
    {"name": "buddies", "children": []},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -5]},
    {"template": "stageObj/succLine", "name": "succ", "position": [10, 0]}]})";

// One hook straight above the start.
constexpr const char* kOneHook = R"({
  "name": "s", "components": [{"type": "StageStub", "_startPos": "start", "_hookRoot": "hooks",
    "_buddyRoot": "buddies", "_failLine": "fail", "_succLine": "succ"}],
  "children": [
    {"name": "start", "position": [0, 0]},
    {"name": "hooks", "children": [{"template": "stageObj/hook", "name": "h", "position": [0, 3]}]},
    {"name": "buddies", "children": []},
    {"template": "stageObj/failLine", "name": "fail", "position": [0, -50]},
    {"template": "stageObj/succLine", "name": "succ", "position": [50, 0]}]})";

constexpr const char* kTrail = R"({"name": "NAME", "components": [{"type": "TrailEffect"}]})";

class RoleTest : public StageTest {
 protected:
  // The play field on `stageJson` as stage 901, with gravity off unless asked for, started.
  PlayField& Play(const char* stageJson, const std::string& settings = R"({"gravity": [0, 0]})") {
    _assets.Write("stages/stage901.json", stageJson);
    for (int skin : {1, 3}) {
      std::string trail = kTrail;
      trail.replace(trail.find("NAME"), 4, "trail" + std::to_string(skin));
      _assets.Write("animation/Prefabs/trail" + std::to_string(skin) + ".json", trail);
    }
    Json fields = Json::parse(settings);
    fields["startStage"] = 901;
    fields["ropeShotLen"] = fields.value("ropeShotLen", 0.6f);
    fields["minRopeLen"] = fields.value("minRopeLen", 1.2f);
    if (_field) Fresh();
    UseSettings(fields.dump());
    _field = std::make_unique<PlayField>();
    _field->Start();
    return *_field;
  }
  Hook* HookAt(const std::string& name) const {
    return _field->Piece("hooks/" + name)->GetComponent<Hook>();
  }
  bool Shows(const std::string& pose) const { return _field->hero->Find(pose)->activeSelf(); }
  // Puts the hero somewhere, at rest, and runs a frame with the physics standing still.
  void HeroAt(glm::vec2 at, glm::vec2 velocity = {0, 0}) const {
    _field->hero->position({at, 0});
    _field->body->velocity(velocity);
  }
  static void StillFrame() {
    const float scale = Time::timeScale();
    Time::timeScale(0);
    Loop::Step(kFrame);
    Time::timeScale(scale);
  }

  OverlayAssets _assets;
  std::unique_ptr<PlayField> _field;
};

TEST_F(RoleTest, NearestHookIsSelectedAndAnEqualOneNeverTakesOver) {
  Play(kHooks);
  HeroAt({0, 0});
  StillFrame();
  // a and b are equally near: the earlier child wins, and keeps winning.
  EXPECT_EQ(HookAt("a")->state(), HookState::selected);
  EXPECT_EQ(HookAt("b")->state(), HookState::normal);
  StillFrame();
  StillFrame();
  EXPECT_EQ(HookAt("a")->state(), HookState::selected);
  EXPECT_EQ(HookAt("b")->state(), HookState::normal);

  HeroAt({0.01f, 0});
  StillFrame();
  EXPECT_EQ(HookAt("a")->state(), HookState::normal);
  EXPECT_EQ(HookAt("b")->state(), HookState::selected);

  // No range limit and no direction: the hook behind a far-flung hero is still chosen.
  HeroAt({9.5f, -4});
  StillFrame();
  EXPECT_EQ(HookAt("b")->state(), HookState::normal);
  EXPECT_EQ(HookAt("c")->state(), HookState::selected);
}

TEST_F(RoleTest, HookingSetsJointAndRopeToTheShortenedDistance) {
  struct Case {
    float distance;
    float want;
  };
  // ropeShotLen 0.6, minRopeLen 1.2: never shorter than the minimum, even when closer.
  for (Case c : {Case{3.0f, 2.4f}, Case{1.7f, 1.2f}, Case{0.5f, 1.2f}}) {
    SCOPED_TRACE(c.distance);
    PlayField& f = Play(kOneHook);
    HeroAt({0, 3 - c.distance});
    StillFrame();
    ASSERT_EQ(HookAt("h")->state(), HookState::selected);
    PlayField::Press();
    EXPECT_EQ(HookAt("h")->state(), HookState::hooked);
    EXPECT_TRUE(f.joint->enabled());
    EXPECT_TRUE(f.joint->connected());
    EXPECT_EQ(f.joint->connectedBody(), HookAt("h")->node()->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(f.joint->distance(), c.want, 1e-5);
    EXPECT_NEAR(f.rope->GetComponent<Rope>()->len(), c.want, 1e-5);
    EXPECT_TRUE(f.rope->activeSelf());
    // The rope lies between hook and hero, turned with the hero.
    EXPECT_NEAR(f.rope->position().y, 3 - c.distance / 2, 1e-4);

    PlayField::Release();
    EXPECT_FALSE(f.joint->enabled());
    EXPECT_FALSE(f.rope->activeSelf());
    EXPECT_TRUE(Shows("ball"));
  }
}

TEST_F(RoleTest, ReleasedHookLooksSelectedOnlyWhileStillTheNearest) {
  Play(kHooks);
  HeroAt({-0.5f, 0});
  StillFrame();
  PlayField::Press();
  PlayField::Release();
  EXPECT_EQ(HookAt("a")->state(), HookState::selected);

  PlayField::Press();
  HeroAt({1, 0});
  StillFrame();
  // The hooked hook keeps its look while another becomes the selection.
  EXPECT_EQ(HookAt("a")->state(), HookState::hooked);
  EXPECT_EQ(HookAt("b")->state(), HookState::selected);
  PlayField::Release();
  EXPECT_EQ(HookAt("a")->state(), HookState::normal);
  EXPECT_EQ(HookAt("b")->state(), HookState::selected);
}

// A failure far from the start: after the restart only the hook nearest the start looks
// selected, not the one selected when the hero fell.
TEST_F(RoleTest, AfterARestartExactlyOneHookLooksSelected) {
  PlayField& f = Play(kHooks);
  HeroAt({9.5f, -4});
  StillFrame();
  ASSERT_EQ(HookAt("c")->state(), HookState::selected);
  f.role->Reset();
  f.stage->OnStageFail();
  StillFrame();
  int selected = 0, rings = 0;
  for (const char* name : {"a", "b", "c"}) {
    selected += HookAt(name)->state() == HookState::selected;
    rings += HookAt(name)->_selected && HookAt(name)->_selected->activeSelf();
  }
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(HookAt("a")->state(), HookState::selected);
}

TEST_F(RoleTest, PressWithoutAHookOrWhilePassingDoesNothing) {
  Play(kHooks);
  // Nothing is selected before the hero's first frame.
  PlayField::Press();
  EXPECT_FALSE(_field->joint->enabled());
  PlayField::Release();
  HeroAt({0, 0});
  StillFrame();
  _field->role->passing(true);
  PlayField::Press();
  EXPECT_FALSE(_field->joint->enabled());
  EXPECT_EQ(HookAt("a")->state(), HookState::selected);
}

TEST_F(RoleTest, PassesExactlyOnTheSuccessLine) {
  Play(kHooks);
  HeroAt({9.999f, 0});
  StillFrame();
  EXPECT_FALSE(Traced("evt stagePass"));
  HeroAt({10, 0});
  StillFrame();
  EXPECT_TRUE(Traced("evt stagePass"));
  EXPECT_TRUE(_field->role->passing());
}

TEST_F(RoleTest, FailsExactlyOnTheFailLineOnlyWhileFree) {
  Play(kHooks);
  HeroAt({-2, 0});
  StillFrame();
  PlayField::Press();
  HeroAt({-2, -6});
  StillFrame();
  EXPECT_FALSE(Traced("stage fail"));

  PlayField::Release();
  HeroAt({0, -4.999f});
  StillFrame();
  EXPECT_FALSE(Traced("stage fail"));
  HeroAt({0, -5});
  StillFrame();
  EXPECT_TRUE(Traced("stage fail 901"));
  // The attempt starts again at once: the hero is back at the start, free, in the jump pose.
  EXPECT_EQ(_field->hero->position(), glm::vec3(0));
  EXPECT_EQ(_field->body->constraints(), RigidbodyConstraints2D::none);
  EXPECT_TRUE(Shows("jump"));
}

TEST_F(RoleTest, RepeatedStartsRegisterTheTouchHandlersOnce) {
  Play(kHooks);
  _field->Start();
  _field->Start();
  EXPECT_EQ(SimpleTouch::Inst()->onTouchBegin.size(), 1u);
  EXPECT_EQ(SimpleTouch::Inst()->onTouchEnd.size(), 1u);
}

TEST_F(RoleTest, FirstHookShowsSwingWhenMovingAwayFromTheVerticalElseBack) {
  struct Case {
    glm::vec2 at;
    float vx;
    const char* want;
  };
  // The hero right of the hook moving right moves away; left of it moving right comes back.
  for (Case c : {Case{{1, 0.5f}, 2, "swing"}, Case{{1, 0.5f}, -2, "back"},
                 Case{{-1, 0.5f}, 2, "back"}, Case{{-1, 0.5f}, -2, "swing"}}) {
    SCOPED_TRACE(c.want + std::string(" from x ") + std::to_string(c.at.x) + " vx " +
                 std::to_string(c.vx));
    Play(kOneHook, R"({"gravity": [0, 0], "ropeShotLen": 0})");
    HeroAt(c.at);
    StillFrame();
    _field->body->velocity({c.vx, 0});
    PlayField::Press();
    EXPECT_TRUE(Shows(c.want));
  }
}

TEST_F(RoleTest, SlowHeroStraightBelowTheHookHangs) {
  Play(kOneHook, R"({"gravity": [0, 0], "ropeShotLen": 0, "hangMaxRotate": 5})");
  HeroAt({0.1f, 0});  // about 2 degrees off the vertical
  StillFrame();
  _field->body->velocity({0.5f, 0});
  PlayField::Press();
  EXPECT_TRUE(Shows("swing"));
  StillFrame();
  EXPECT_TRUE(Shows("hang"));
  // Free again, only forced changes apply: the ball.
  PlayField::Release();
  EXPECT_TRUE(Shows("ball"));
}

TEST_F(RoleTest, SlowSwingBackShowsHangThenBack) {
  Play(kOneHook, R"({"gravity": [0, 0], "ropeShotLen": 0, "hangMaxRotate": 5})");
  HeroAt({2, 0.5f});
  StillFrame();
  _field->body->velocity({0.5f, 0});
  PlayField::Press();
  ASSERT_TRUE(Shows("swing"));
  _field->body->velocity({-0.5f, 0});
  StillFrame();
  EXPECT_TRUE(Shows("hang"));
  // The hang shows for 0.2 s of game time, whatever happens meanwhile.
  _field->body->velocity({-3, 0});
  Frames(6);
  EXPECT_TRUE(Shows("hang"));
  Frames(8);
  EXPECT_TRUE(Shows("back"));
}

TEST_F(RoleTest, CrossingBelowTheHookMirrorsAndShiftsTheSwingPictures) {
  Play(kOneHook, R"({"gravity": [0, 0], "ropeShotLen": 0})");
  Node* swing = _field->hero->Find("swing");
  Node* hang = _field->hero->Find("hang");
  const float start = swing->localPosition().x;
  const float half = swing->GetComponent<SpriteRenderer>()->sprite()->WorldSize().x / 2;
  HeroAt({1, 0.5f});
  StillFrame();
  _field->body->velocity({2, 0});
  PlayField::Press();
  EXPECT_TRUE(swing->GetComponent<SpriteRenderer>()->flipX());
  EXPECT_TRUE(hang->GetComponent<SpriteRenderer>()->flipX());
  EXPECT_NEAR(swing->localPosition().x, start + half, 1e-5);
  EXPECT_EQ(hang->localPosition().x, 0);

  HeroAt({-1, 0.5f}, {2, 0});
  StillFrame();
  EXPECT_FALSE(swing->GetComponent<SpriteRenderer>()->flipX());
  EXPECT_NEAR(swing->localPosition().x, start, 1e-5);
  EXPECT_TRUE(Shows("swing"));
}

TEST_F(RoleTest, SkinChangeDuringPlaySwapsEveryPictureAndTheTrail) {
  PlayField& f = Play(kOneHook, R"({"gravity": [0, 0], "ropeShotLen": 0})");
  Node* tail = f.hero->Find("tail");
  ASSERT_EQ(tail->childCount(), 1u);
  EXPECT_EQ(tail->GetChild(0)->name(), "trail1");
  HeroAt({1, 0.5f});
  StillFrame();
  f.body->velocity({2, 0});
  PlayField::Press();
  ASSERT_TRUE(Shows("swing"));

  DataBase::SetInt(DBKey::curSkin, 3);
  EvtCenter::Emit(Evt::skinChg);
  for (const char* pose : {"jump", "ball", "swing", "hang", "back"}) {
    SCOPED_TRACE(pose);
    EXPECT_EQ(f.hero->Find(pose)->GetComponent<SpriteRenderer>()->sprite(),
              Resources::Load<Sprite>(std::string("stageRes/role/3-") + pose));
  }
  EXPECT_EQ(f.rope->GetComponent<SpriteRenderer>()->sprite(),
            Resources::Load<Sprite>("stageRes/rope/rope3"));
  ASSERT_EQ(tail->childCount(), 1u);
  EXPECT_EQ(tail->GetChild(0)->name(), "trail3");
  EXPECT_TRUE(tail->GetChild(0)->GetComponent<TrailEffect>());
  // Play goes on: still hanging in the same pose.
  EXPECT_TRUE(Shows("swing"));
  EXPECT_TRUE(f.joint->connected());
  StillFrame();
  EXPECT_EQ(HookAt("h")->state(), HookState::hooked);
}

TEST_F(RoleTest, PassSlowsTheHeroTurnsItAlongItsFlightAndTurnsGravityOff) {
  PlayField& f = Play(kHooks, R"({"gravity": [0, -9], "passTimeScale": 0.1})");
  f.body->velocity({3, 0});
  f.role->passing(true);
  EXPECT_NEAR(f.body->velocity().x, 0.3f, 1e-5);
  EXPECT_EQ(PhysicsWorld::Current().gravity(), glm::vec2(0));
  // Its up axis along the flight.
  const glm::vec3 up = f.hero->rotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(up.x, 1, 1e-5);
  EXPECT_NEAR(up.y, 0, 1e-5);
  EXPECT_TRUE(Shows("jump"));
  f.role->passing(false);
  EXPECT_EQ(PhysicsWorld::Current().gravity(), glm::vec2(0, -9));
}

}  // namespace
