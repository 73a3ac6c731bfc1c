/*
 * Gives the game typed access to the main preference store, which is fetched anew on each call.
 * Enum keys are turned into their text first, and the integer versions then go through the text
 * overloads. Besides the store, the only state is the last report kept for each key.
 */
#include "game/core/DataBase.h"

#include <map>
#include <utility>

namespace game {

int32_t DataBase::GetInt(std::string_view key, int32_t def) {
  return engine::PrefStore::Main().GetInt(key, def);
}

void DataBase::SetInt(std::string_view key, int32_t val) {
  engine::PrefStore::Main().SetInt(key, val);
}

void DataBase::RaiseInt(std::string_view key, int32_t val, int32_t most) {
  engine::PrefStore::Main().RaiseInt(key, val, most);
}

int32_t DataBase::GetInt(DBKey key, int32_t def) { return GetInt(KeyText(key), def); }

void DataBase::SetInt(DBKey key, int32_t val) { SetInt(KeyText(key), val); }

std::string DataBase::GetString(DBKey key, std::string_view def) {
  return engine::PrefStore::Main().GetString(KeyText(key), def);
}

void DataBase::SetString(DBKey key, std::string_view val) {
  engine::PrefStore::Main().SetString(KeyText(key), val);
}

std::string DataBase::StageStarKey(uint32_t stage) {
  return std::string(KeyText(DBKey::stageStar)) + "-" + std::to_string(stage);
}

// Only the latest report per key is remembered, so texts A, B, A return true three times, while A,
// A returns true once. The store's Id is part of the comparison, so another main store reports
// afresh.
bool DataBase::FirstReport(DBKey key, const std::string& text) {
  static std::map<DBKey, std::pair<uint64_t, std::string>> reported;
  std::pair<uint64_t, std::string> seen{engine::PrefStore::Main().Id(), text};
  auto [at, added] = reported.try_emplace(key, seen);
  if (!added && at->second == seen) return false;
  at->second = std::move(seen);
  return true;
}

}  // namespace game
