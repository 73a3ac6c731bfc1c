// The stored owned skins ("ownSkins" in the preference store, JSON such as {"skins":[1,4]}):
// any stored text reads as a list of skins, and the next gained skin is written over it.
#include "engine/prefs/PrefStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/DBKey.h"
#include "game/core/DataBase.h"
#include "game/progress/Game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  engine::PrefStore::Main();  // in memory: nothing reaches a disk
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PrefStore& store = engine::PrefStore::Main();
  store.SetString(game::DataBase::KeyText(game::DBKey::ownSkins), fuzz::Text(data, size));
  for (uint32_t skin : {1u, 2u, 4294967292u}) (void)game::Game::IsOwnSkin(skin);
  game::Game::AddOwnSkin(3);
  (void)game::Game::IsOwnSkin(3);
  return 0;
}
