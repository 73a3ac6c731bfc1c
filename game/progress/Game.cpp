#include "game/progress/Game.h"

#include <algorithm>

#include "game/core/BaseFunc.h"
#include "game/core/DataBase.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/progress/Cfg.h"

namespace game {
namespace {

// Unsigned counters are stored as the same bit pattern in the store's signed integers.
uint32_t GetU(DBKey key, uint32_t def) {
  return static_cast<uint32_t>(DataBase::GetInt(key, static_cast<int32_t>(def)));
}
void SetU(DBKey key, uint32_t v) { DataBase::SetInt(key, static_cast<int32_t>(v)); }

}  // namespace

void Game::LoadGame() {
  _defOwnSkin = SerialOwnSkin{{1}};
  UpdateTotalStar();
}

void Game::SuperModeInit() { _inst().DoSuperModeInit(); }

void Game::DoSuperModeInit() {
  const Setting* setting = Setting::Inst();
  if (!setting || !setting->superMode) return;
  stage(setting->maxStage);
  for (uint32_t s = 1; s <= stage(); ++s) SetStageStar(s, 3);
  for (uint32_t skin = 1; skin <= Cfg::skinNum(); ++skin) AddOwnSkin(skin);
}

uint32_t Game::stage() { return GetU(DBKey::stage, 1); }

void Game::stage(uint32_t v) {
  SetU(DBKey::stage, v);
  maxStage(v);
}

uint32_t Game::maxStage() { return GetU(DBKey::maxStage, 0); }

void Game::maxStage(uint32_t v) {
  if (maxStage() < v) SetU(DBKey::maxStage, v);
}

uint32_t Game::curSkin() { return GetU(DBKey::curSkin, 1); }

void Game::curSkin(uint32_t v) {
  if (v == curSkin()) return;
  SetU(DBKey::curSkin, v);
  EvtCenter::Emit(Evt::skinChg);
}

uint32_t Game::totalStar() { return _inst()._totalStar; }

uint32_t Game::maxStar() {
  const Setting* setting = Setting::Inst();
  return setting ? setting->maxStage * 3 : 0;
}

uint32_t Game::loginDay() { return GetU(DBKey::loginDay, 0); }

uint32_t Game::GetStageStar(uint32_t stage) {
  auto star = static_cast<uint32_t>(DataBase::GetInt(DataBase::StageStarKey(stage), 0));
  if (star != 0) return star;
  return maxStage() > stage ? 1 : 0;
}

void Game::SetStageStar(uint32_t stage, uint32_t star) {
  if (star > 3) return;
  const std::string key = DataBase::StageStarKey(stage);
  if (static_cast<uint32_t>(DataBase::GetInt(key, 0)) >= star) return;
  DataBase::SetInt(key, static_cast<int32_t>(star));
  UpdateTotalStar();
}

void Game::UpdateTotalStar() {
  uint32_t total = 0;
  const uint32_t reached = maxStage();
  for (uint32_t s = 1; s <= reached && s != 0; ++s) total += GetStageStar(s);
  _inst()._totalStar = total;
}

std::vector<uint32_t> Game::OwnSkins() {
  SerialOwnSkin stored = DataBase::GetVal<SerialOwnSkin>(DBKey::ownSkins, _defOwnSkin);
  std::vector<uint32_t> skins;
  for (uint32_t id : stored.skins)
    if (std::find(skins.begin(), skins.end(), id) == skins.end()) skins.push_back(id);
  if (std::find(skins.begin(), skins.end(), 1u) == skins.end()) skins.push_back(1);
  return skins;
}

void Game::AddOwnSkin(uint32_t skin) {
  std::vector<uint32_t> skins = OwnSkins();
  if (std::find(skins.begin(), skins.end(), skin) != skins.end()) return;
  skins.push_back(skin);
  DataBase::SetVal(DBKey::ownSkins, SerialOwnSkin{skins});
}

bool Game::IsOwnSkin(uint32_t skin) {
  std::vector<uint32_t> skins = OwnSkins();
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

bool Game::CanUnlockSkin(uint32_t skin) {
  SkinUnlockInfo info = Cfg::GetSkinUnlockInfo(skin);
  switch (info.type) {
    case SkinUnlockType::level:
      return maxStage() >= info.para;
    case SkinUnlockType::star:
      return totalStar() >= info.para;
    case SkinUnlockType::loginDay:
      return loginDay() >= info.para;
  }
  return false;
}

bool Game::IsSkinNotified(uint32_t skin) { return _inst()._skinNotified.count(skin) != 0; }

void Game::SetSkinNotified(uint32_t skin) { _inst()._skinNotified.insert(skin); }

void Game::RefreshLoginDay() {
  const int32_t now = BaseFunc::NowDate();
  const int32_t last = DataBase::GetInt(DBKey::lastOnlineDate, 0);
  uint32_t days = 1;
  if (last >= 1) {
    // The same day, or a clock set back: nothing to count.
    if (now <= last) return;
    days = loginDay() + 1;
  }
  DataBase::SetInt(DBKey::lastOnlineDate, now);
  SetU(DBKey::loginDay, days);
}

}  // namespace game
