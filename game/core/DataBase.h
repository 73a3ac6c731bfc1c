#pragma once
// The game's only way to keep anything between runs: integers and JSON records by key in
// the engine's preference store, written through at every set and read from the store at
// every get (no cache here). It knows the key texts, not the defaults: callers pass those.
// A stored record that cannot be read is logged once and read as the default.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/DBKey.h"
#include "game/core/Singleton.h"

namespace game {

class DataBase : public Singleton<DataBase> {
 public:
  static int32_t GetInt(std::string_view key, int32_t def);
  static void SetInt(std::string_view key, int32_t val);
  static int32_t GetInt(DBKey key, int32_t def);
  static void SetInt(DBKey key, int32_t val);
  // Progress only rises: a greater value (up to `most`) that another copy of the game stored
  // in the same folder meanwhile is kept.
  static void RaiseInt(std::string_view key, int32_t val, int32_t most);
  // The text stored under the key, `def` when none is.
  static std::string GetString(DBKey key, std::string_view def);
  static void SetString(DBKey key, std::string_view val);

  // The record stored as JSON under the key; `def` when nothing (or an empty text) is
  // stored, or when the stored text is not a T (with one log line).
  template <typename T>
  static T GetVal(DBKey key, T def);
  // Stores the record's compact JSON text under the key.
  template <typename T>
  static void SetVal(DBKey key, const T& val);

  // The key of a stage's best star count: "stageStar-10" for stage 10.
  static std::string StageStarKey(uint32_t stage);

  static std::string_view KeyText(DBKey key) { return engine::EnumName(key); }

 private:
  // Whether an unreadable stored text is news: true once per key, text and store, so a
  // value read on every query is reported once.
  static bool FirstReport(DBKey key, const std::string& text);
};

template <typename T>
T DataBase::GetVal(DBKey key, T def) {
  std::string text = engine::PrefStore::Main().GetString(KeyText(key), "");
  if (text.empty()) return def;
  T value{};
  std::string error;
  if (!engine::FromJsonText(text, value, KeyText(key), &error)) {
    // It stays as it is until the next set replaces it.
    if (FirstReport(key, text)) {
      engine::Log("unreadable stored {}, using the default: {}", KeyText(key), error);
    }
    return def;
  }
  return value;
}

template <typename T>
void DataBase::SetVal(DBKey key, const T& val) {
  engine::PrefStore::Main().SetString(KeyText(key), engine::ToJsonText(val));
}

}  // namespace game
