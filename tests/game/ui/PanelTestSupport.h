#pragma once
// The shipped main scene booted on an asset folder of its own, for the panel suites: the real
// home, notice, in-stage and result templates, pictures, settings, stage pieces and strings,
// with a configuration, a scripted ad SDK and stand-ins the case can see: the skins'
// celebrations ("N_passx") and the buddies' faces are plain nodes named after them, and the
// stage select, skin and rank panels are probes that note their openings. A fresh preference
// store and the trace recorded; an offscreen screen where a case asks for one.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/ScriptedAdSdk.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/core/Setting.h"
#include "game/progress/Game.h"
#include "game/services/IS.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/ShadowText.h"
#include "tests/game/BootTestSupport.h"
#include "tests/game/ui/PanelCommon.h"
#include "tests/support/Offscreen.h"
#include "tests/support/TestPaths.h"

namespace paneltest {

constexpr float kDt = 1.0f / 60.0f;

// Skin 2 needs stage 3, skin 3 four stars, skin 4 two login days.
constexpr const char* kCfg = R"({"appKey":"0123abcd",
  "stages":[{"id":1,"starTime":20},{"id":2,"starTime":22},{"id":3,"starTime":25}],
  "skins":[{"id":1},{"id":2,"requireLv":3},{"id":3,"requireStar":4},{"id":4,"requireLoginDay":2}]})";

// "STARS/ALL" and "Stage N/ALL" of the shipped stage count (three stars a stage): the home and
// result panels of the booted game count what the settings template ships.
inline std::string OfAllStars(int stars) {
  return fmt::format("{}/{}", stars, 3 * game::SettingInForce().maxStage);
}
inline std::string OfAllStages(int stage) {
  return fmt::format("Stage {}/{}", stage, game::SettingInForce().maxStage);
}

// "NAME open [ARGS]" for every opening of a probe panel.
inline std::vector<std::string> gProbes;

class ProbePanel : public game::PanelBase {
 public:
  void OnOpen(const game::EvtArgs& paras) override {
    std::vector<std::string> args;
    for (const game::EvtArg& a : paras)
      args.push_back(std::visit([](const auto& v) { return fmt::format("{}", v); }, a));
    gProbes.push_back(fmt::format("{} open [{}]", engine::EnumName(name()), fmt::join(args, ",")));
  }
};

class PanelTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Add<ProbePanel>("ProbePanel");
    gProbes.clear();
    engine::Scene::Reset();
    engine::Time::Reset();
    game::Game::ResetForTests();
    game::Setting::ClearOverrides();
    game::IS::ResetForTests();
    auto sdk = std::make_unique<engine::ScriptedAdSdk>();
    _sdk = sdk.get();
    engine::AdSdk::Use(std::move(sdk));
    for (const char* dir : {"ui", "stageObj", "stageRes", "stages", "physicsMat", "audio"})
      _assets.LinkReal(dir);
    for (const char* panel : {"mainPanel", "equipPanel", "stagePanel", "balancePanel"})
      _assets.LinkReal(fmt::format("prefab/{}.json", panel));
    for (const char* panel : {"starPanel", "skinPanel", "rankList"})
      _assets.Write(
          fmt::format("prefab/{}.json", panel),
          fmt::format(
              R"({{"name":"{}","components":[{{"type":"RectTransform"}},{{"type":"ProbePanel"}}]}})",
              panel));
    _assets.CopyReal("scenes/main.json");
    _assets.CopyReal("cfg/strs.json");
    _assets.CopyReal("cfg/rank.json");
    _assets.Write("cfg/cfg.json", kCfg);
    std::set<std::string> standIns{"face1", "face2"};
    for (int skin = 1; skin <= 12; ++skin) standIns.insert(fmt::format("{}_passx", skin));
    for (const std::string& name : standIns) Animation(name);
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::AssetsDir() / "animation/Prefabs"))
      if (!standIns.contains(entry.path().stem().string()))
        _assets.LinkReal("animation/Prefabs/" + entry.path().filename().string());

    engine::Trace::StartRecording();
  }

  // An offscreen screen of this many pixels, drawn every frame (slow: only where it counts).
  static void Screen(glm::ivec2 pixels) { testsupport::StartOffscreen(pixels); }
  void TearDown() override {
    engine::Trace::StopRecording();
    engine::Time::timeScale(1);
    engine::Scene::Reset();
    engine::RenderSystem::Stop();
    engine::Loop::ClearHooks();
    engine::AdSdk::Use(nullptr);
    game::IS::ResetForTests();
  }

  // An animation template that is one plain node named after it.
  void Animation(const std::string& name) {
    _assets.Write(
        "animation/Prefabs/" + name + ".json",
        fmt::format(R"({{"name":"{}","components":[{{"type":"RectTransform"}}]}})", name));
  }

  // Loads the main scene and runs its first frame: the home panel opens.
  static void Boot() {
    ASSERT_TRUE(engine::Template::LoadScene("scenes/main"));
    Frames(1);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::Step(kDt);
  }

  // The panels under the UI roots, bottom to top, by name.
  static std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const char* name : {"panels", "modals"})
      if (engine::Node* root = engine::Scene::Current().FindActive(name))
        for (const auto& child : root->children())
          if (child->alive()) names.push_back(child->name());
    return names;
  }
  template <typename T>
  static T* Panel() {
    return engine::Scene::Current().FindComponent<T>();
  }
  // A node of the panel's template by path from its root; fails the case when missing.
  static engine::Node* Part(game::PanelBase* panel, const std::string& path) {
    engine::Node* n = panel ? panel->node()->Find(path) : nullptr;
    EXPECT_TRUE(n) << path;
    return n;
  }
  static std::string TextOf(game::PanelBase* panel, const std::string& path) {
    engine::Node* n = Part(panel, path);
    auto* shadowed = n ? n->GetComponent<game::ShadowText>() : nullptr;
    return shadowed ? shadowed->text() : std::string("<no ShadowText>");
  }
  // Presses the button at `path`, as the pointer's click does.
  static void Click(game::PanelBase* panel, const std::string& path) {
    ClickAt(panel ? panel->node() : nullptr, path);
  }
  // The clip last put on the effect source, or "" when none.
  static std::string LastEffect() { return ClipOn(GameAudioSource(1), false); }
  // The clip last put on the music source, or "" when none.
  static std::string Music() { return ClipOn(GameAudioSource(0), false); }

  boottest::TempAssets _assets;
  boottest::TempPrefs _prefs;
  engine::ScriptedAdSdk* _sdk = nullptr;
};

}  // namespace paneltest
