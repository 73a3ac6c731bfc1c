#include "game/progress/Game.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/BaseFunc.h"
#include "game/core/DataBase.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/progress/Cfg.h"

namespace game {
namespace {

constexpr uint32_t kMaxStar = 3;

// Unsigned counters are stored as the same bit pattern in the store's signed integers.
uint32_t GetU(DBKey key, uint32_t def) {
  return static_cast<uint32_t>(DataBase::GetInt(key, static_cast<int32_t>(def)));
}
void SetU(DBKey key, uint32_t v) { DataBase::SetInt(key, static_cast<int32_t>(v)); }

uint32_t StageCount() { return SettingInForce().maxStage; }

// The highest skin id the configuration knows; without a skin table nothing is refused but
// negative values.
uint32_t SkinCount() {
  const uint32_t skins = Cfg::skinNum();
  return skins != 0 ? skins : static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
}

}  // namespace

uint32_t Game::Checked(std::string_view key, int64_t value, uint32_t def, uint32_t lo,
                       uint32_t hi) {
  if (value >= lo && value <= hi) return static_cast<uint32_t>(value);
  // Once per key and value: a damaged store is read on every frame by some callers.
  auto& reported = _inst()._outOfRange;
  std::string entry = fmt::format("{}={}", key, value);
  if (reported.insert(entry).second)
    engine::Log("stored {} {} is outside {}..{}: read as {}", key, value, lo, hi, def);
  return def;
}

uint32_t Game::StoredStar(uint32_t stage) {
  const std::string key = DataBase::StageStarKey(stage);
  return Checked(key, DataBase::GetInt(key, 0), 0, 0, kMaxStar);
}

void Game::LoadGame() {
  _defOwnSkin = SerialOwnSkin{{1}};
  OpenNextStage();
  UpdateTotalStar();
}

void Game::OpenNextStage() {
  // A game with fewer stages could not move a player past its last one: the highest stage
  // reached is passed and the next one was never opened. Now that there is a next one, it
  // opens, and the player who stood on that last stage goes on to it.
  const Setting* setting = Setting::Inst();
  if (!setting || setting->repeatStage) return;
  const uint32_t reached = maxStage();
  if (reached == 0 || reached >= StageCount() || StoredStar(reached) == 0) return;
  const uint32_t next = reached + 1;
  if (stage() == reached) {
    stage(next);
  } else {
    maxStage(next);
  }
}

void Game::SuperModeInit() { _inst().DoSuperModeInit(); }

void Game::DoSuperModeInit() {
  const Setting* setting = Setting::Inst();
  if (!setting || !setting->superMode) return;
  // The total once at the end: a sum per star would take minutes on a long stage list. The
  // writes reach the file together, as every frame's do.
  stage(setting->maxStage);
  const uint32_t last = stage();
  for (uint32_t s = 1; s <= last && s != 0; ++s) StoreStageStar(s, kMaxStar);
  UpdateTotalStar();
  for (uint32_t skin = 1; skin <= Cfg::skinNum(); ++skin) AddOwnSkin(skin);
}

uint32_t Game::stage() {
  return Checked(DataBase::KeyText(DBKey::stage), DataBase::GetInt(DBKey::stage, 1), 1, 1,
                 std::max(StageCount(), 1u));
}

void Game::stage(uint32_t v) {
  SetU(DBKey::stage, v);
  maxStage(v);
}

void Game::stageOutOfTurn(uint32_t v) { SetU(DBKey::stage, v); }

uint32_t Game::maxStage() {
  return Checked(DataBase::KeyText(DBKey::maxStage), DataBase::GetInt(DBKey::maxStage, 0), 0, 0,
                 StageCount());
}

void Game::maxStage(uint32_t v) {
  if (maxStage() < v) {
    DataBase::RaiseInt(DataBase::KeyText(DBKey::maxStage), static_cast<int32_t>(v),
                       static_cast<int32_t>(StageCount()));
  }
}

uint32_t Game::curSkin() {
  return Checked(DataBase::KeyText(DBKey::curSkin), DataBase::GetInt(DBKey::curSkin, 1), 1, 1,
                 SkinCount());
}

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

uint32_t Game::GetStageStar(uint32_t stage) { return StageStarBelow(stage, maxStage()); }

uint32_t Game::StageStarBelow(uint32_t stage, uint32_t reached) {
  const uint32_t star = StoredStar(stage);
  if (star != 0) return star;
  return reached > stage ? 1 : 0;
}

void Game::SetStageStar(uint32_t stage, uint32_t star) {
  if (StoreStageStar(stage, star)) UpdateTotalStar();
}

bool Game::StoreStageStar(uint32_t stage, uint32_t star) {
  if (star > kMaxStar || StoredStar(stage) >= star) return false;
  DataBase::RaiseInt(DataBase::StageStarKey(stage), static_cast<int32_t>(star),
                     static_cast<int32_t>(kMaxStar));
  return true;
}

void Game::UpdateTotalStar() {
  uint32_t total = 0;
  // Bounded by the stage count through maxStage's own check.
  const uint32_t reached = maxStage();
  for (uint32_t s = 1; s <= reached && s != 0; ++s) total += StageStarBelow(s, reached);
  _inst()._totalStar = total;
}

std::vector<uint32_t> Game::OwnSkins() {
  SerialOwnSkin stored = DataBase::GetVal<SerialOwnSkin>(DBKey::ownSkins, _defOwnSkin);
  std::vector<uint32_t> skins;
  const uint32_t known = SkinCount();
  for (uint32_t id : stored.skins) {
    // An unknown skin is dropped; the next skin gained stores the set without it.
    if (Checked(DataBase::KeyText(DBKey::ownSkins), id, 0, 1, known) == 0) continue;
    if (std::find(skins.begin(), skins.end(), id) == skins.end()) skins.push_back(id);
  }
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
