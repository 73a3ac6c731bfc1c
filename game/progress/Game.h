#pragma once
// The rules of the player's persisted progress: the stage played next, the highest stage
// reached, each stage's best stars and their total, owned and worn skins, and the count of
// play days. The values live in the preference store (DataBase) and are written through at
// every change; in memory it keeps only the star total and the skins offered in this run.
// It also applies the super-mode test grant at start. All counters are unsigned, and every
// stored one is read through one range check (stars 0-3, stages up to Setting::maxStage,
// skins the configuration knows), so a damaged store reads as defaults.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SerialOwnSkin.h"
#include "game/core/Singleton.h"

namespace game {

class Game : public Singleton<Game> {
 public:
  // First boot phase: the default owned-skin record ([1]), the stage after a passed last stage
  // opened (a store written when the game had fewer stages), and the star total.
  static void LoadGame();
  // Second boot phase: with Setting::superMode, every stage at 3 stars and every skin owned.
  static void SuperModeInit();

  static uint32_t stage();
  // Stores the stage played next and raises maxStage to it.
  static void stage(uint32_t v);
  // Stores the stage played next, chosen out of turn (--play): it counts as reached only once
  // it is passed, so maxStage stays.
  static void stageOutOfTurn(uint32_t v);
  static uint32_t maxStage();
  // Stores v only when it is higher than the stored value.
  static void maxStage(uint32_t v);
  static uint32_t curSkin();
  // Stores a different skin and emits skinChg; the worn skin again changes nothing.
  static void curSkin(uint32_t v);
  static uint32_t totalStar();
  static uint32_t maxStar();
  static uint32_t loginDay();

  // The stored best; a stage below the highest reached without a record counts 1.
  static uint32_t GetStageStar(uint32_t stage);
  // Raises the stored best to `star` (1-3); more than 3 is ignored.
  static void SetStageStar(uint32_t stage, uint32_t star);
  static void UpdateTotalStar();

  static void AddOwnSkin(uint32_t skin);
  static bool IsOwnSkin(uint32_t skin);
  // Whether the skin's requirement is met, owned or not.
  static bool CanUnlockSkin(uint32_t skin);
  static bool IsSkinNotified(uint32_t skin);
  static void SetSkinNotified(uint32_t skin);

  // Counts today as a play day when it is later than the last one counted.
  static void RefreshLoginDay();

 private:
  void DoSuperModeInit();
  static void OpenNextStage();
  // The owned skins in the order they were gained, always with 1.
  static std::vector<uint32_t> OwnSkins();
  // `value` when it lies in lo..hi, else `def` (with one log line per key and value).
  static uint32_t Checked(std::string_view key, int64_t value, uint32_t def, uint32_t lo,
                          uint32_t hi);
  // The stored best of a stage, 0 when none (or out of range).
  static uint32_t StoredStar(uint32_t stage);
  static uint32_t StageStarBelow(uint32_t stage, uint32_t reached);
  // Raises the stored best without recomputing the total; true when it wrote.
  static bool StoreStageStar(uint32_t stage, uint32_t star);

  uint32_t _totalStar = 0;
  std::set<uint32_t> _skinNotified;
  std::set<std::string> _outOfRange;  // "key=value" already reported
  static inline SerialOwnSkin _defOwnSkin;
};

}  // namespace game
