#include "app/App.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Locale.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/Controller.h"
#include "game/core/Setting.h"
#include "game/progress/Lang.h"
#include "game/services/IS.h"

namespace {

volatile std::sig_atomic_t gQuit = 0;
void OnSignal(int) { gQuit = 1; }

// Stands in for the main configuration's application key until the configuration carries it.

// A headless run with no --frames is a short demo that ends by itself.
constexpr uint64_t kDefaultHeadlessFrames = 600;

int Fail(const std::string& reason, int status = 1) {
  std::fprintf(stderr, "vantorel: %s\n", reason.c_str());
  return status;
}

// --lang, else the device's most preferred locale.
game::LangName ChooseLanguage(const std::string& option) {
  if (auto lang = engine::EnumParse<game::LangName>(option)) return *lang;
  std::vector<std::string> locales = engine::Locale::Preferred();
  return game::Lang::ForLocale(locales.empty() ? "" : locales.front());
}

}  // namespace

int RunApp(const AppOptions& o) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Debug log lines go to stderr, so stdout carries only the trace.
  spdlog::set_default_logger(spdlog::stderr_color_st("vantorel"));
  engine::Trace::Enable(o.trace);
  engine::Random::Seed(o.seed);

  std::filesystem::path assets = o.assets.empty() ? engine::Resources::FindDefaultRoot() : std::filesystem::path(o.assets);
  if (!std::filesystem::is_directory(assets))
    return Fail("assets folder not found: " + assets.string() + " (use --assets DIR)");
  engine::Resources::SetRoot(assets);
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  // Settings overrides are checked against the settings' fields before anything runs.
  game::Setting::ClearOverrides();
  for (const std::string& keyValue : o.settings) {
    std::string error;
    if (!game::Setting::AddOverride(keyValue, &error)) return Fail(error, 2);
  }
  // Fixed before the scene's string table is made, and never changed after.
  game::Lang::defaultLang(ChooseLanguage(o.lang));

  engine::PrefStore::Open(o.dataDir.empty() ? engine::PrefStore::DefaultDataDir() : o.dataDir);
  if (!o.hostClasspath.empty()) engine::HostBridge::UseJvm(o.hostClasspath);

  // Open before the scene loads, so clips are decoded for it; silent when there is no device.
  engine::AudioDevice audio;
  // The scene's Ad starts the ad service on its first frame, with this SDK and the key of
  // the main configuration.
  engine::AdSdk::Use(std::make_unique<engine::DesktopAdSdk>(
      engine::EnumParse<engine::AdFill>(o.ads).value_or(engine::AdFill::ready)));

  std::string error;
  if (!engine::Template::LoadScene("scenes/main", &error)) return Fail(error);
  auto shutDown = [] {
    engine::Scene::Reset();
    engine::AdSdk::Use(nullptr);
    engine::Loop::ClearHooks();
    engine::PrefStore::Close();
  };
  // The boot's first phase has run; without the settings nothing else can.
  if (!game::Setting::Inst()) {
    shutDown();
    const std::string& why = game::Controller::settingError();
    return Fail(why.empty() ? "scenes/main has no Controller to publish the settings" : why);
  }

  const float dt = o.fixedDt.value_or(1.0f / 60.0f);
  const uint64_t frames = o.frames.value_or(o.headless ? kDefaultHeadlessFrames : 0);
  while (!gQuit && (frames == 0 || engine::Time::frameCount() < frames)) engine::Loop::Step(dt);

  shutDown();
  return 0;
}
