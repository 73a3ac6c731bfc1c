// The settings panel in the booted main scene: each switch's effect on the game, read where
// the player meets it, and the language switching every shown text at once.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataBase.h"
#include "game/progress/Options.h"
#include "game/services/Vibrate.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/EffectGenerator.h"
#include "game/stage/Role.h"
#include "game/stage/Stage.h"
#include "game/ui/MainPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/SettingToggle.h"
#include "game/ui/StagePanel.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;
using boottest::TraceLines;

namespace {

Stage* TheStage() { return engine::Scene::Current().FindComponent<Stage>(); }

class SettingPanelTest : public paneltest::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    for (const char* panel : {"pausePanel", "settingPanel", "quitPanel"})
      _assets.LinkReal(fmt::format("prefab/{}.json", panel));
    Boot();
  }
  SettingPanel* OpenSettings() {
    Click(Panel<MainPanel>(), "setting");
    return _panel = Panel<SettingPanel>();
  }
  // Every text shown under the panels' roots, in drawing order.
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const char* name : {"panels", "modals"}) {
      engine::Node* root = engine::Scene::Current().FindActive(name);
      std::vector<engine::Text*> texts;
      if (root) root->GetComponentsInChildren<engine::Text>(texts, false);
      for (engine::Text* t : texts) out.push_back(t->node()->name() + ": " + t->text());
    }
    return out;
  }

  SettingPanel* _panel = nullptr;
};

// The anchored place of the in-stage pause button: "right" or "left" of the screen.
std::string PauseSide(StagePanel* panel) {
  auto* rect = panel->node()->Find("pause")->GetComponent<engine::RectTransform>();
  const bool right = rect->anchorMin().x == 1 && rect->anchoredPosition().x < 0;
  const bool left = rect->anchorMin().x == 0 && rect->anchoredPosition().x > 0;
  return right ? "right" : left ? "left" : "?";
}

}  // namespace

TEST_F(SettingPanelTest, EachSwitchTakesEffectAtOnceAndIsStored) {
  // What the player would notice of each setting, probed afresh: true for the "on" side.
  struct Case {
    const char* row;
    DBKey key;
    bool absent;
    std::function<bool()> effect;
  };
  const Case cases[] = {
      {"music", DBKey::music, true,
       [] {
         // The stage's music asks to play.
         Audio::RandomBG();
         return !paneltest::ClipOn(paneltest::GameAudioSource(0), true).empty();
       }},
      {"sound", DBKey::audio, true,
       [] {
         Audio::PlayEffect(AudioName::hook, 1, false);
         return paneltest::ClipOn(paneltest::GameAudioSource(1), true) == "hook";
       }},
      {"vibrate", DBKey::vibrate, true,
       [] {
         engine::Trace::StartRecording();
         Vibrate::Short();
         return !TraceLines("vibrate").empty();
       }},
      {"leftHanded", DBKey::leftHanded, false,
       [] {
         PanelMgr::Open(PanelName::stagePanel);
         auto* stage = engine::Scene::Current().FindComponent<StagePanel>();
         const std::string side = PauseSide(stage);
         PanelMgr::Close(PanelName::stagePanel);
         PanelMgr::Open(PanelName::settingPanel);
         EXPECT_NE(side, "?");
         return side == "left";
       }},
      {"calmMotion", DBKey::calmMotion, false,
       [] {
         // The pass effect without its flying pieces.
         engine::Node* at = engine::Node::Create("at");
         engine::Node* parent = engine::Node::Create("parent");
         EffectGenerator::GenPassEffect(at, parent);
         const bool calm = parent->childCount() == 1 && parent->GetChild(0)->childCount() == 0;
         engine::Object::Destroy(at);
         engine::Object::Destroy(parent);
         return calm;
       }},
      // Whether the ghost is drawn is the ghost's own test (GhostTest); here, what it reads.
      {"ghost", DBKey::ghost, true, [] { return Options::ghost(); }},
  };
  SettingPanel* panel = OpenSettings();
  ASSERT_TRUE(panel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    auto* toggle = Part(_panel, std::string("box/") + c.row)->GetComponent<SettingToggle>();
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->key(), c.key);
    EXPECT_EQ(toggle->shownOn(), c.absent);
    EXPECT_EQ(c.effect(), c.absent) << "before any change";
    Click(_panel, std::string("box/") + c.row);
    EXPECT_EQ(toggle->shownOn(), !c.absent);
    EXPECT_EQ(DataBase::GetInt(c.key, -1), c.absent ? 0 : 1);
    EXPECT_EQ(c.effect(), !c.absent) << "switched";
    Click(_panel, std::string("box/") + c.row);
    EXPECT_EQ(toggle->shownOn(), c.absent);
    EXPECT_EQ(c.effect(), c.absent) << "switched back";
  }
}

TEST_F(SettingPanelTest, MusicOffStopsTheMusicAndOnPlaysTheLastLoopAskedFor) {
  OpenSettings();
  ASSERT_EQ(paneltest::ClipOn(paneltest::GameAudioSource(0), true), "ui");
  Click(_panel, "box/music");
  EXPECT_EQ(paneltest::ClipOn(paneltest::GameAudioSource(0), true), "") << "no silent playback";
  Audio::SetBG(AudioName::bg2, 0.5f, true);
  EXPECT_EQ(paneltest::ClipOn(paneltest::GameAudioSource(0), true), "");
  Click(_panel, "box/music");
  EXPECT_EQ(paneltest::ClipOn(paneltest::GameAudioSource(0), true), "bg2");
  // A jingle that ended while the music was off is not played again.
  Click(_panel, "box/music");
  Audio::SetBG(AudioName::pass, 0.5f, false);
  Click(_panel, "box/music");
  EXPECT_EQ(paneltest::ClipOn(paneltest::GameAudioSource(0), true), "");
}

TEST_F(SettingPanelTest, CalmMotionDropsThePassZoomPunch) {
  auto* follow = engine::Scene::Current().FindComponent<CameraFollow>();
  ASSERT_TRUE(follow);
  auto* camera = follow->GetComponent<engine::Camera>();
  const float size = camera->orthographicSize();
  for (bool calm : {false, true}) {
    SCOPED_TRACE(calm);
    Options::calmMotion(calm);
    Click(Panel<MainPanel>(), "buttons/start");
    Frames(30);
    TheStage()->OnStagePass(false);
    Frames(10);
    if (calm) {
      EXPECT_FLOAT_EQ(camera->orthographicSize(), size) << "no zoom punch";
    } else {
      EXPECT_LT(camera->orthographicSize(), size * 0.9f) << "the zoom punch";
    }
    Frames(200);  // the result panel
    PanelMgr::CloseAll();
    Stage::LeaveStage();
    PanelMgr::Open(PanelName::mainPanel);
  }
}

TEST_F(SettingPanelTest, LanguageSwitchesEveryShownTextAtOnce) {
  // Over the pause, with the in-stage panel below: every kind of text at once.
  Click(Panel<MainPanel>(), "buttons/start");
  Frames(70);
  ASSERT_TRUE(Stage::Pause());
  PanelMgr::Open(PanelName::settingPanel);
  _panel = Panel<SettingPanel>();
  const std::vector<std::string> english = Texts();
  ASSERT_FALSE(english.empty());

  Click(_panel, "box/langs/cn");
  EXPECT_EQ(Options::lang(), "cn");
  const std::vector<std::string> switched = Texts();
  // What the same panels show when built afresh in Chinese.
  PanelMgr::CloseAll();
  PanelMgr::Open(PanelName::stagePanel);
  PanelMgr::Open(PanelName::pausePanel);
  PanelMgr::Open(PanelName::settingPanel);
  EXPECT_EQ(switched, Texts());
  EXPECT_NE(switched, english);
  EXPECT_EQ(TextOf(Panel<SettingPanel>(), "box/title"), "设置");
  EXPECT_EQ(TextOf(Panel<StagePanel>(), "top/time/text"), "1秒");

  // The chosen language is drawn as chosen; the device's choice goes back to English here.
  auto chosen = [&](const char* lang) {
    auto* image = Part(Panel<SettingPanel>(), std::string("box/langs/") + lang)
                      ->GetComponent<engine::Image>();
    return image->sprite() == engine::Resources::Load<engine::Sprite>("ui/button/accent");
  };
  EXPECT_TRUE(chosen("cn"));
  EXPECT_FALSE(chosen("eng"));
  Click(Panel<SettingPanel>(), "box/langs/device");
  EXPECT_TRUE(chosen("device"));
  EXPECT_EQ(Texts(), english);
  Stage::Resume();
}
