/*
 * Parses the two configuration assets into lookup tables and answers static queries from them.
 * Awake loads the main configuration first because LoadRanks checks rival heads against the number
 * of skins. Faulty rows are logged and then dropped, re-sorted or kept, so one bad row does not
 * stop the load. Queries reach the tables through _inst() and have a fallback for a null instance;
 * GetNotifySkin also asks Game about the player's skins.
 */
#include "game/progress/Cfg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "game/progress/Game.h"
#include "game/progress/SerailCfg.h"
#include "game/progress/SerialRankCfg.h"

namespace game {
namespace {

bool IsHexKey(const std::string& key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

}  // namespace

void Cfg::Awake() {
  LoadMain();
  LoadRanks();
}

void Cfg::LoadMain() {
  // Cleared ahead of the early returns, so a missing or unreadable asset leaves both tables empty.
  _stages.clear();
  _skins.clear();
  if (!_cfg) {
    engine::Log("cfg: no main configuration set");
    return;
  }
  const std::string& path = _cfg->path;
  SerailCfg cfg;
  std::string error;
  if (!engine::FromJsonText(_cfg->text, cfg, path, &error)) {
    engine::Log("cfg: unreadable main configuration: {}", error);
    return;
  }
  for (const SerialStageCfg& s : cfg.stages)
    if (s.id == 0)  // missing or refused: numbers start at 1
      engine::Log("cfg: {}: a stage without an id from 1 up is left out", path);
    else if (!_stages.emplace(s.id, StageCfg{s.starTime}).second)
      engine::Log("cfg: {}: stage {} is listed more than once; the first entry counts", path, s.id);
  // Serves only to find repeats and gaps; _skins itself keeps the order of the file.
  std::set<uint32_t> ids;
  for (const SerialSkinCfg& s : cfg.skins) {
    if (s.id == 0) {
      engine::Log("cfg: {}: a skin without an id from 1 up is left out", path);
      continue;
    }
    if (!ids.insert(s.id).second) {
      engine::Log("cfg: {}: skin {} is listed more than once; the first entry counts", path, s.id);
      continue;
    }
    _skins.emplace_back(s.id, SkinCfg{s.requireLv, s.requireStar, s.requireLoginDay});
  }
  // Skins are walked as 1 to skinNum elsewhere, so a gap would hide a skin.
  std::string missing;
  // Ids 1, 2 and 4 give a size of 3, so 3 is reported missing, and skin 4 lies outside the walked
  // range 1 to 3.
  for (uint32_t id = 1; id <= _skins.size(); ++id)
    if (!ids.count(id)) missing += (missing.empty() ? "" : ", ") + std::to_string(id);
  if (!missing.empty())
    engine::Log("cfg: {}: skin ids must run from 1 to {} without gaps; missing {}", path,
                _skins.size(), missing);
  _appKey = cfg.appKey;
  // A malformed key is only reported; it stays stored and appKey() returns it unchanged.
  if (!IsHexKey(_appKey))
    engine::Log("cfg: {}: appKey \"{}\" is not eight hex digits", path, _appKey);
}

void Cfg::LoadRanks() {
  _ranks.clear();
  if (!_rankCfg) {
    engine::Log("cfg: no rank table set");
    return;
  }
  const std::string& path = _rankCfg->path;
  SerialRankCfg ranks;
  std::string error;
  if (!engine::FromJsonText(_rankCfg->text, ranks, path, &error)) {
    engine::Log("cfg: unreadable rank table: {}", error);
    return;
  }
  _ranks = std::move(ranks.ranks);
  for (size_t i = 1; i < _ranks.size(); ++i) {
    // One rising pair is enough to sort the whole table, hence the break: stars 50, 80, 30 trigger
    // it at row 1 and become 80, 50, 30. Equal stars do not trigger it, and the stable sort keeps
    // their file order.
    if (_ranks[i].star > _ranks[i - 1].star) {
      // Ranks are handed out by walking the rows in order, so they must descend.
      engine::Log(
          "cfg: {}: rival {} has more stars ({}) than the one before ({}); rows sorted by stars",
          path, i, _ranks[i].star, _ranks[i - 1].star);
      std::stable_sort(_ranks.begin(), _ranks.end(),
                       [](const RankCfg& a, const RankCfg& b) { return a.star > b.star; });
      break;
    }
  }
  // Heads are skin ids; without skins the main configuration has said so already.
  for (size_t i = 0; i < _ranks.size() && !_skins.empty(); ++i) {
    // Takes the skin count as the highest id, which holds when the ids have no gaps. Only the
    // first bad head is logged, and its row stays in the table.
    if (_ranks[i].head < 1 || _ranks[i].head > _skins.size()) {
      engine::Log("cfg: {}: rival {} shows head {}, which is not a skin id", path, i,
                  _ranks[i].head);
      break;
    }
  }
}

uint32_t Cfg::skinNum() {
  Cfg* self = _inst();
  return self ? static_cast<uint32_t>(self->_skins.size()) : 0;
}

float Cfg::GetStageStarTime(uint32_t stage) {
  Cfg* self = _inst();
  if (!self) return 0;
  auto it = self->_stages.find(stage);
  return it == self->_stages.end() ? 0.0f : static_cast<float>(it->second.starTime);
}

uint32_t Cfg::CountStageStar(uint32_t stage, float time, uint32_t rescueNum,
                             uint32_t allRescueNum) {
  return CountStars(stage, time, rescueNum, allRescueNum).count();
}

StageStars Cfg::CountStars(uint32_t stage, float time, uint32_t rescueNum, uint32_t allRescueNum) {
  StageStars stars;
  // With allRescueNum 0 this star is given, since 0 >= 0.
  stars.rescue = rescueNum >= allRescueNum;
  Cfg* self = _inst();
  if (!self) return stars;
  auto it = self->_stages.find(stage);
  // Flooring comes first: with a star time of 30, a time of 30.9 still earns the star and 31.0
  // does not.
  stars.time =
      it != self->_stages.end() && std::floor(time) <= static_cast<float>(it->second.starTime);
  return stars;
}

SkinUnlockInfo Cfg::GetSkinUnlockInfo(uint32_t skin) {
  Cfg* self = _inst();
  const SkinCfg* cfg = nullptr;
  // The scan runs on after a match, but LoadMain dropped repeated ids, so at most one entry fits.
  if (self)
    for (auto& [id, c] : self->_skins)
      if (id == skin) cfg = &c;
  if (!cfg) {
    engine::Log("cfg: skin {} is not configured", skin);
    return {SkinUnlockType::star, std::numeric_limits<uint32_t>::max()};
  }
  // The order of these tests decides: requireStar 20 with requireLv 5 yields star and 20, and the
  // level is ignored. If all three are 0, the result is loginDay with 0.
  if (cfg->requireStar != 0) return {SkinUnlockType::star, cfg->requireStar};
  if (cfg->requireLv != 0) return {SkinUnlockType::level, cfg->requireLv};
  return {SkinUnlockType::loginDay, cfg->requireLoginDay};
}

uint32_t Cfg::GetNotifySkin() {
  Cfg* self = _inst();
  if (!self) return 0;
  for (auto& [id, cfg] : self->_skins)
    if (!Game::IsOwnSkin(id) && Game::CanUnlockSkin(id) && !Game::IsSkinNotified(id)) return id;
  // 0 cannot be mistaken for a skin, because LoadMain leaves out entries with that id.
  return 0;
}

int32_t Cfg::RankNum() {
  Cfg* self = _inst();
  return self ? static_cast<int32_t>(self->_ranks.size()) : 0;
}

bool Cfg::GetRankData(int32_t idx, RankCfg& data) {
  data = RankCfg{};
  // RankNum() is 0 without an instance, so every index is refused then and the dereference below
  // is not reached with a null.
  if (idx < 0 || idx >= RankNum()) return false;
  data = _inst()->_ranks[static_cast<size_t>(idx)];
  return true;
}

int32_t Cfg::GetRank(uint32_t star) {
  Cfg* self = _inst();
  if (!self) return 1;
  // Relies on the descending order LoadRanks ensures: with rows 80, 50, 30 a total of 50 gives
  // rank 2, and a total of 20 falls through to rank 4.
  for (size_t i = 0; i < self->_ranks.size(); ++i)
    if (self->_ranks[i].star <= star) return static_cast<int32_t>(i) + 1;
  return RankNum() + 1;
}

const std::string& Cfg::appKey() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  Cfg* self = _inst();
  return self ? self->_appKey : none;
}

}  // namespace game
