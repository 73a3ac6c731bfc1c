/*
 * Boots small scenes, and at the end the shipped main scene, to check what the Controller does in
 * each of its two phases. Loading the scene runs the first, which puts a Setting record built from
 * the template in the placeholder's place; the first Loop::Step runs the second, which opens the
 * home panel, sets up the stage and makes the super-mode grant. Tests therefore write their files,
 * overrides and saved values before the load, and check between the load and the step to tell the
 * phases apart.
 */
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "engine/core/Loop.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/DataBase.h"
#include "game/core/Setting.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/services/Vibrate.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/Role.h"
#include "game/stage/Stage.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

using namespace game;
using boottest::TraceLines;

namespace {

// A scene like the main one whose placeholder settings hold other values than the template.
constexpr const char* kScene = R"({"roots":[{"name":"main","children":[
  {"name":"managers","components":[
     {"type":"Controller","_setting":"managers/placeholder"},
     {"type":"Cfg","_cfg":"cfg/cfg","_rankCfg":"cfg/rank"}],
   "children":[{"name":"placeholder","position":[1,2],"components":[
     {"type":"Setting","maxStage":99,"passTime":7,"superMode":true,"shortVibrateMillSec":1}]}]},
  {"name":"stage","components":[{"type":"Stage","_camera":"stage/camera","_roleRoot":"stage/roleRoot"}],
   "children":[{"name":"camera","components":[{"type":"CameraFollow"}]},{"name":"roleRoot"}]}]}]})";

std::string SettingTemplate(bool superMode) {
  return std::string(
             R"({"name":"setting","components":[{"type":"Setting","maxStage":4,"passTime":2.5,
      "shortVibrateMillSec":25,"longVibrateMillSec":250,"startStage":0,
      "shadowOffset":[4,-5],"stageShadowOffset":[0.1,-0.2],"superMode":)") +
         (superMode ? "true" : "false") + "}]}";
}

class ControllerTest : public testing::Test {
 protected:
  // Progress and setting overrides are static and outlive a scene, so each is cleared here as
  // well. Recording starts last, which keeps the setup out of the trace.
  void SetUp() override {
    engine::Scene::Reset();
    engine::Time::Reset();
    Game::ResetForTests();
    Setting::ClearOverrides();
    _assets.Write("scenes/test.json", kScene);
    _assets.Write("cfg/cfg.json", R"({"appKey":"0123abcd","skins":[{"id":1},{"id":2},{"id":3}]})");
    _assets.Write("cfg/rank.json", R"({"ranks":[]})");
    _assets.CopyReal("stageObj/role.json");
    _assets.CopyReal("stageObj/rope.json");
    _assets.LinkReal("stageRes");
    // A bare home panel: the boot's opening of it shows in the trace.
    _assets.Write(
        "prefab/mainPanel.json",
        R"({"name":"mainPanel","components":[{"type":"RectTransform"},{"type":"MainPanel"}]})");
    engine::Trace::StartRecording();
  }
  // Recording ends before the scene is torn down, so nothing the teardown traces is recorded.
  void TearDown() override {
    engine::Trace::StopRecording();
    engine::Scene::Reset();
  }

  boottest::TempAssets _assets;
  boottest::TempPrefs _prefs;
};

}  // namespace

TEST_F(ControllerTest, FirstPhasePublishesAFreshTemplateRecordInPlaceOfThePlaceholder) {
  _assets.Write("stageObj/setting.json", SettingTemplate(false));
  ASSERT_TRUE(engine::Template::LoadScene("scenes/test"));

  Setting* s = Setting::Inst();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->maxStage, 4u);
  EXPECT_EQ(s->passTime, 2.5f);
  EXPECT_FALSE(s->superMode);
  EXPECT_EQ(s->node()->parent()->name(), "managers");
  // The placeholder must be gone from the scene and from among the new record's siblings, or two
  // Setting records would exist side by side.
  EXPECT_EQ(engine::Scene::Current().FindActive("placeholder"), nullptr);
  EXPECT_EQ(s->node()->parent()->Find("placeholder"), nullptr);
  // The vibration lengths are already the template's 25 and 250 before any frame has run: the
  // first phase passes them on.
  EXPECT_EQ(Vibrate::shortMillSec(), 25);
  EXPECT_EQ(Vibrate::longMillSec(), 250);
  EXPECT_EQ(s->shadowOffset, glm::vec2(4, -5));
  EXPECT_EQ(s->stageShadowOffset, glm::vec2(0.1f, -0.2f));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::neverSleep);
  EXPECT_TRUE(Controller::settingError().empty());
  // Nothing of the second phase yet.
  EXPECT_TRUE(TraceLines("panel").empty());

  // One frame is enough to run the second phase.
  engine::Loop::Step(1 / 60.0f);
  EXPECT_EQ(TraceLines("panel"), std::vector<std::string>{"panel open mainPanel"});
  EXPECT_EQ(Game::stage(), 1u) << "no super-mode grant";
  EXPECT_EQ(Game::maxStage(), 0u);
  EXPECT_FALSE(Game::IsOwnSkin(2));
  // The stage was set up: the camera follows the hero.
  auto* follow = engine::Scene::Current().FindComponent<CameraFollow>();
  ASSERT_TRUE(follow);
  ASSERT_TRUE(follow->target());
  EXPECT_TRUE(follow->target()->GetComponent<Role>());
}

TEST_F(ControllerTest, OverridesApplyToTheBootRecord) {
  _assets.Write("stageObj/setting.json", SettingTemplate(false));
  std::string error;
  // The override has to be in place before the load, as the record is filled in then. It changes
  // only the field it names: passTime goes from 2.5 to 0.25 and maxStage stays 4.
  ASSERT_TRUE(Setting::AddOverride("passTime=0.25", &error)) << error;
  ASSERT_TRUE(engine::Template::LoadScene("scenes/test"));
  ASSERT_TRUE(Setting::Inst());
  EXPECT_EQ(Setting::Inst()->passTime, 0.25f);
  EXPECT_EQ(Setting::Inst()->maxStage, 4u);
  Setting::ClearOverrides();
}

TEST_F(ControllerTest, SuperModeGrantsOnStart) {
  _assets.Write("stageObj/setting.json", SettingTemplate(true));
  // A saved stage of 2 makes the moment of the grant visible: still 2 after the load, then 4, the
  // template's maxStage, after the step.
  DataBase::SetInt(DBKey::stage, 2);
  ASSERT_TRUE(engine::Template::LoadScene("scenes/test"));
  EXPECT_EQ(Game::stage(), 2u) << "the grant waits for the start phase";
  engine::Loop::Step(1 / 60.0f);
  EXPECT_EQ(Game::stage(), 4u);
  EXPECT_EQ(Game::maxStage(), 4u);
  for (uint32_t s = 1; s <= 4; ++s) EXPECT_EQ(Game::GetStageStar(s), 3u) << s;
  // Three stars on each of the four stages make 12. The skins granted are the three listed in the
  // test's cfg.
  EXPECT_EQ(Game::totalStar(), 12u);
  for (uint32_t skin = 1; skin <= 3; ++skin) EXPECT_TRUE(Game::IsOwnSkin(skin)) << skin;
}

TEST_F(ControllerTest, MissingOrFaultySettingsTemplateLeavesNoRecordAndSaysWhy) {
  struct Case {
    const char* what;
    const char* file;  // null: no template at all
    const char* reason;
  };
  const Case cases[] = {
      {"missing", nullptr,
       "settings template \"stageObj/setting\" did not load: template not found"},
      {"not JSON", "{",
       "settings template \"stageObj/setting\" did not load: stageObj/setting.json:1"},
      {"no Setting", R"({"name":"setting"})",
       "settings template \"stageObj/setting\" has no Setting on its root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so each starts by dropping the previous scene and cached
    // resources; otherwise a template read for an earlier case could answer for this one. Removing
    // a file that does not exist is no error, which covers the first case.
    engine::Scene::Reset();
    engine::Resources::ClearCache();
    std::filesystem::remove(_assets.root() / "stageObj/setting.json");
    if (c.file) _assets.Write("stageObj/setting.json", c.file);
    // The scene itself still loads. The failure shows only as a null record and the text in
    // settingError.
    ASSERT_TRUE(engine::Template::LoadScene("scenes/test"));
    EXPECT_EQ(Setting::Inst(), nullptr);
    // rfind from position 0 matches only at the start, so this is a prefix test: whatever detail
    // follows the reason, such as the parser's own message, is left open.
    EXPECT_EQ(Controller::settingError().rfind(c.reason, 0), 0u) << Controller::settingError();
    // The start phase must not run into the missing record.
    engine::Loop::Step(1 / 60.0f);
    EXPECT_TRUE(TraceLines("panel").empty());
  }
}

TEST_F(ControllerTest, ShippedMainSceneBootsThroughBothPhases) {
  // The cache is emptied before the root moves to the shipped assets, so nothing read from the
  // temporary ones is reused.
  engine::Resources::ClearCache();
  engine::Resources::SetRoot(testsupport::AssetsDir());
  // Listening starts before the load, so the lines of both phases are caught.
  testsupport::LogLines log;
  ASSERT_TRUE(engine::Template::LoadScene("scenes/main"));
  Setting* s = Setting::Inst();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->startStage, 0u);
  EXPECT_FALSE(s->repeatStage);
  EXPECT_FALSE(s->superMode);
  EXPECT_EQ(s->maxStage, 100u);
  // The wide tolerance lets the shipped value be tuned between 1.5 and 3.5 without breaking the
  // test.
  EXPECT_NEAR(s->passTime, 2.5f, 1.0f);
  EXPECT_LT(s->gravity.y, 0.0f);
  EXPECT_EQ(Cfg::skinNum(), 24u);
  engine::Loop::Step(1 / 60.0f);
  EXPECT_EQ(TraceLines("panel"), std::vector<std::string>{"panel open mainPanel"});
  // The ad service's introduction is debug chatter; nothing may complain during boot.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}
