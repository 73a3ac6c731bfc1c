#pragma once
// What every benchmark of the whole game does before it loads the main scene (the assets,
// VANTOREL_ASSETS or the tree's own; every component; one setting override; a fresh data
// folder with the store open in it), after it is done, and its main.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/GameRoot.h"
#include "engine/Engine.h"
#include "engine/core/Loop.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/Setting.h"

namespace bench {

// Returns the data folder, for the caller to remove; `name` starts its name.
inline std::string PrepareGame(const std::string& settingOverride, const std::string& name) {
  const char* assets = std::getenv("VANTOREL_ASSETS");
  engine::Resources::SetRoot(assets ? std::filesystem::path(assets)
                                    : engine::Resources::FindDefaultRoot());
  engine::RegisterEngineComponents();
  app::RegisterGame();
  game::Setting::ClearOverrides();
  std::string error;
  game::Setting::AddOverride(settingOverride, &error);
  std::string dir = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  std::string data = mkdtemp(dir.data()) ? dir : std::filesystem::temp_directory_path().string();
  engine::PrefStore::Open(data);
  return data;
}

// Undoes PrepareGame and what the benchmark started since (scene, drawing, ads), and removes
// the data folder.
inline void EndGame(const std::string& data) {
  engine::Scene::Reset();
  engine::AdSdk::Use(nullptr);
  engine::RenderSystem::Stop();
  engine::Loop::ClearHooks();
  engine::PrefStore::Close();
  game::Setting::ClearOverrides();
  std::filesystem::remove_all(data);
}

// The main of a benchmark of the whole game: "--count NAME N" hands NAME and N to `count` (a
// pass whose instructions are counted from outside), anything else goes to Google Benchmark.
inline int Main(int argc, char** argv, int (*count)(const std::string& which, int n)) {
  // Debug log lines (audio without a device, ads without fill) would be timed with the
  // frames, and mixed into the report's JSON.
  spdlog::set_level(spdlog::level::warn);
  if (argc == 4 && std::string(argv[1]) == "--count") return count(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
