#pragma once
// Shared by the suites of the stage select, skin and rank panels: a fresh install with a
// configuration of the test's own (stages, skins, ranks), the real string table, templates
// and sprites, an offscreen 750 x 1350 screen with a UI canvas, silent audio, the scripted ad
// SDK, and the panel manager with the canvas as its root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/AdSdkListener.h"
#include "engine/platform/ads/AdTypes.h"
#include "engine/platform/ads/DeepLinkSdk.h"
#include "engine/platform/ads/ScriptedAdSdk.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/resources/BindContext.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldCodec.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "game/core/Setting.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/services/IS.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/ShadowText.h"
#include "tests/game/BootTestSupport.h"
#include "tests/game/ui/PanelCommon.h"
#include "tests/support/Offscreen.h"
#include "tests/support/TempDir.h"

namespace paneltest {

namespace fs = std::filesystem;

// Skins: 1 owned from the start; 2 needs stage 3; 3 needs 10 stars; 4 needs 2 play days.
constexpr const char* kSkins = R"([{"id":1},{"id":2,"requireLv":3},{"id":3,"requireStar":10},
    {"id":4,"requireLoginDay":2}])";

class PanelFixture : public testing::Test {
 protected:
  void SetUp() override {
    _prefs = std::make_unique<boottest::TempPrefs>();
    engine::Scene::Reset();
    engine::Time::Reset();
    engine::Loop::ClearHooks();
    engine::Resources::ClearCache();
    game::Game::ResetForTests();
    game::IS::ResetForTests();
    engine::Input::Install();
    engine::UiPointer::Install();
    Screen({750, 1350});
    _audio = std::make_unique<engine::AudioDevice>(engine::AudioDevice::Backend::silent);

    auto sdk = std::make_unique<engine::ScriptedAdSdk>();
    _sdk = sdk.get();
    engine::AdSdk::Use(std::move(sdk));
    engine::DeepLinkSdk::Use(std::make_unique<QuietDeepLink>());
    game::IS::appKey("0badc0de");
    engine::Trace::StartRecording();
  }
  void TearDown() override {
    engine::Trace::StopRecording();
    engine::Scene::Reset();
    game::IS::ResetForTests();
    engine::AdSdk::Use(nullptr);
    engine::DeepLinkSdk::Use(nullptr);
    engine::RenderSystem::Stop();
    engine::Loop::ClearHooks();
    engine::Resources::ClearCache();
    _audio.reset();
    _prefs.reset();
  }
  // An offscreen screen of this many pixels from now on.
  static void Screen(glm::ivec2 pixels) { testsupport::StartOffscreen(pixels); }
  // A fresh install again, for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // The managers of the main scene with this configuration, and the ad service started.
  // `ranks` is the rank table's array of {"head", "star"}.
  void Boot(const std::string& skins = kSkins, const std::string& ranks = "[]",
            uint32_t maxStage = 10) {
    // The configuration is read from a folder of its own while the rest comes from the real
    // assets: the text assets stay cached and held by Cfg once read.
    const fs::path dir = testsupport::MakeTempDir("panelcfg");
    std::ofstream(dir / "cfg.json")
        << R"({"appKey":"0badc0de","stages":[{"id":1,"starTime":20}],"skins":)" << skins << "}";
    std::ofstream(dir / "rank.json") << R"({"ranks":)" << ranks << "}";
    const fs::path real = engine::Resources::Root();
    engine::Resources::SetRoot(dir);
    ASSERT_TRUE(
        Make(R"({"name":"cfg","components":[{"type":"Cfg","_cfg":"cfg","_rankCfg":"rank"}]})"));
    engine::Resources::SetRoot(real);
    fs::remove_all(dir);
    ASSERT_TRUE(Make(R"({"name":"lang","components":[{"type":"Lang","_cfg":"cfg/strs"}]})"));
    game::Setting* setting = engine::Node::Create("setting")->AddComponent<game::Setting>();
    setting->maxStage = maxStage;
    setting->SetInst();
    game::Game::LoadGame();

    // The UI root, fitted to the screen as the scene's is: the manager places the panels
    // under it.
    engine::Node* root = Make(R"({"name":"ui","components":[{"type":"Canvas"},
        {"type":"CanvasScaler"},{"type":"ResolutionAdjust"},{"type":"PanelMgr","_root":"."}]})");
    ASSERT_TRUE(root);
    _ui = root;
    // The floating tip is the canvas's; it is found by the panels' Tip::Float.
    engine::Json tip = engine::Json::parse(R"({"name":"tips","components":[{"type":"Tip",
        "_floatTxt":"float/txt","_floatTip":"float"}],"children":[{"name":"float","children":[
        {"name":"txt","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]})");
    // Outside the manager's root, which the manager empties when it starts.
    _tip = engine::Template("test/tips", tip).Instantiate(nullptr, false);
    ASSERT_TRUE(_tip);

    game::IS::InitService();
    _sdk->ClearCalls();
    engine::Trace::StartRecording();
  }

  // Opens the panel through the manager and returns its component.
  template <typename T>
  static T* Open(game::PanelName name, const game::EvtArgs& paras = {}) {
    EXPECT_TRUE(game::PanelMgr::Open(name, paras)) << engine::EnumName(name);
    T* panel = engine::Scene::Current().FindComponent<T>();
    EXPECT_TRUE(panel) << engine::EnumName(name);
    return panel;
  }
  static void Close(game::PanelBase* panel) { game::PanelMgr::Close(panel->name()); }

  // Clicks the button on the node at `path` under `from`, as a finished tap does.
  static void Click(engine::Node* from, const std::string& path) { ClickAt(from, path); }

  // The sprite at a resource path (the cached one, so it compares equal to what a panel set).
  static std::shared_ptr<const engine::Sprite> Sprite(const std::string& path) {
    return engine::Resources::Load<engine::Sprite>(path);
  }
  static std::shared_ptr<const engine::Sprite> SpriteAt(engine::Node* from,
                                                        const std::string& path) {
    engine::Node* n = from ? from->Find(path) : nullptr;
    auto* image = n ? n->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : nullptr;
  }
  static std::string TextAt(engine::Node* from, const std::string& path) {
    engine::Node* n = from ? from->Find(path) : nullptr;
    if (!n) return "<no node " + path + ">";
    if (auto* shadowed = n->GetComponent<game::ShadowText>()) return shadowed->text();
    if (auto* text = n->GetComponent<engine::Text>()) return text->text();
    return "<no text at " + path + ">";
  }
  static bool ActiveAt(engine::Node* from, const std::string& path) {
    engine::Node* n = from ? from->Find(path) : nullptr;
    return n && n->activeSelf();
  }

  static engine::Color Hex(const char* text) {
    engine::Color c;
    engine::BindContext context;
    std::string expected;
    EXPECT_TRUE(engine::FieldCodec<engine::Color>::Read(engine::Json(text), c, context, expected))
        << expected;
    return c;
  }

  // "analytics" trace lines since the last clear, as ids.
  static std::vector<std::string> Analytics() { return boottest::TraceLines("analytics "); }
  // "panel" trace lines since the last clear.
  static std::vector<std::string> PanelTrace() { return boottest::TraceLines("panel "); }
  static void ClearTrace() { engine::Trace::StartRecording(); }

  // The clip the effect source (the music source) is playing; "" when it plays none.
  static std::string Effect() { return ClipOn(GameAudioSource(1), true); }
  static std::string Music() { return ClipOn(GameAudioSource(0), true); }
  // Stops the effect, so the next click's sound can be told apart.
  static void QuietEffect() {
    if (engine::AudioSource* effect = GameAudioSource(1)) effect->Stop();
  }

  // The floating tip's text while it shows; empty when hidden.
  std::string FloatingTip() const {
    engine::Node* f = _tip ? _tip->Find("float") : nullptr;
    return f && f->activeSelf() ? TextAt(f, "txt") : "";
  }

  // A rewarded video that is watched to the end (or closed early) once shown.
  void VideoAvailable(bool available) { _sdk->SetVideoAvailable(available); }
  void VideoWatched() {
    _sdk->Fire(&engine::AdSdkListener::RewardedVideoAdRewardedEvent,
               engine::AdPlacement{"reward", 1});
    _sdk->Fire(&engine::AdSdkListener::RewardedVideoAdClosedEvent);
  }
  void VideoClosedEarly() { _sdk->Fire(&engine::AdSdkListener::RewardedVideoAdClosedEvent); }

  static engine::Node* Make(const std::string& text) {
    const engine::Json json = engine::Json::parse(text);
    std::string error;
    engine::Node* n = engine::Template("test/" + json.value("name", std::string("node")), json)
                          .Instantiate(nullptr, false, &error);
    EXPECT_TRUE(n) << error;
    return n;
  }

  std::unique_ptr<boottest::TempPrefs> _prefs;
  std::unique_ptr<engine::AudioDevice> _audio;
  engine::ScriptedAdSdk* _sdk = nullptr;
  engine::Ref<engine::Node> _ui;
  engine::Node* _tip = nullptr;

 private:
  class QuietDeepLink : public engine::DeepLinkSdk {
   public:
    void Start() override {}
  };
};

}  // namespace paneltest
