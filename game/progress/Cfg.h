#pragma once
// The read-only tables of the main configuration and the rank table (two JSON text assets
// set in the scene), and the rules built on them: stars of a finished stage, a skin's unlock
// requirement, the skin to offer next, the rank of a star total. Filled once in its creation
// phase and never changed. A faulty asset costs one log line per fault, naming the asset;
// what could not be read counts as absent (star time 0, no skins, no rivals).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TextAsset.h"
#include "game/core/MonoSingleton.h"
#include "game/progress/RankCfg.h"
#include "game/progress/SkinCfg.h"
#include "game/progress/SkinUnlockInfo.h"
#include "game/progress/StageCfg.h"
#include "game/progress/StageStars.h"

namespace game {

class Cfg : public MonoSingleton<Cfg> {
 public:
  static void Describe(engine::TypeBuilder<Cfg>& t) {
    t.Field("_cfg", &Cfg::_cfg).Field("_rankCfg", &Cfg::_rankCfg);
  }

  static uint32_t skinNum();
  // The stage's star time in seconds; 0 when the stage is not in the table.
  static float GetStageStarTime(uint32_t stage);
  // 1 for finishing, +1 when every buddy was rescued, +1 when the whole seconds of `time`
  // are within the star time (never for a stage missing from the table).
  static uint32_t CountStageStar(uint32_t stage, float time, uint32_t rescueNum,
                                 uint32_t allRescueNum);
  // The same count, star by star.
  static StageStars CountStars(uint32_t stage, float time, uint32_t rescueNum,
                               uint32_t allRescueNum);
  // The first non-zero requirement of star, level, login day. A skin missing from the table
  // is the caller's mistake: it gets a requirement that is never met (and one log line).
  static SkinUnlockInfo GetSkinUnlockInfo(uint32_t skin);
  // The first skin in configuration order that is not owned, can be unlocked and was not
  // offered in this run; 0 when there is none.
  static uint32_t GetNotifySkin();
  static int32_t RankNum();
  // True and the row at `idx`; false and a zeroed row outside 0 .. RankNum-1.
  static bool GetRankData(int32_t idx, RankCfg& data);
  // 1-based rank of a star total: the first rival row with at most `star` stars (ties go to
  // the player); RankNum + 1 when every rival has more.
  static int32_t GetRank(uint32_t star);
  // The ad service's application key, as configured.
  static const std::string& appKey();

  void Awake() override;

 private:
  void LoadMain();
  void LoadRanks();

  std::shared_ptr<engine::TextAsset> _cfg;
  std::shared_ptr<engine::TextAsset> _rankCfg;
  std::map<uint32_t, StageCfg> _stages;
  std::vector<std::pair<uint32_t, SkinCfg>> _skins;  // in configuration order
  std::vector<RankCfg> _ranks;
  std::string _appKey;
};

}  // namespace game
