#pragma once
// What every benchmark of the whole game does before it loads the main scene (the assets,
// VANTOREL_ASSETS or the tree's own; every component; one setting override; a fresh data
// folder with the store open in it) and after it is done.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Loop.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/core/Setting.h"

namespace bench {

// Returns the data folder, for the caller to remove; `name` starts its name.
inline std::string PrepareGame(const std::string& settingOverride, const std::string& name) {
  const char* assets = std::getenv("VANTOREL_ASSETS");
  engine::Resources::SetRoot(assets ? std::filesystem::path(assets)
                                    : engine::Resources::FindDefaultRoot());
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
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

}  // namespace bench
