/*
 * Reads and writes the settings by key: switches are stored as 0 or 1, the language as a LangName
 * member's name. Both setters store first and announce last, so a settingChg listener that reads
 * back gets the new value.
 */
#include "game/progress/Options.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/DataBase.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Lang.h"
#include "game/progress/LangName.h"

namespace game {
namespace {

void Announce(DBKey key, std::string_view value) {
  engine::Trace::Write("setting", fmt::format("{} {}", DataBase::KeyText(key), value));
  EvtCenter::Emit(Evt::settingChg, {static_cast<int32_t>(key)});
}

}  // namespace

bool Options::Changed(const EvtArgs& paras, DBKey key) {
  // get_if yields null when the first argument is not an int32_t, so such an event names no key.
  const auto* changed = paras.empty() ? nullptr : std::get_if<int32_t>(&paras[0]);
  return changed && *changed == static_cast<int32_t>(key);
}

bool Options::IsSwitch(DBKey key) {
  switch (key) {
    case DBKey::audio:
    case DBKey::music:
    case DBKey::vibrate:
    case DBKey::leftHanded:
    case DBKey::calmMotion:
    case DBKey::ghost:
      return true;
    default:
      return false;
  }
}

bool Options::DefaultOf(DBKey key) { return key != DBKey::leftHanded && key != DBKey::calmMotion; }

bool Options::Get(DBKey key) {
  if (!IsSwitch(key)) return false;
  return DataBase::GetInt(key, DefaultOf(key) ? 1 : 0) != 0;
}

void Options::Set(DBKey key, bool on) {
  if (!IsSwitch(key)) return;
  DataBase::SetInt(key, on ? 1 : 0);
  Announce(key, on ? "1" : "0");
}

std::string Options::lang() {
  std::string stored = DataBase::GetString(DBKey::lang, "");
  return engine::EnumParse<LangName>(stored) ? stored : std::string();
}

void Options::lang(const std::string& lang) {
  const std::string value = engine::EnumParse<LangName>(lang) ? lang : std::string();
  DataBase::SetString(DBKey::lang, value);
  // Refresh reads the choice back from the store, so it has to follow SetString; before it, Lang
  // would keep the old language.
  Lang::Refresh();
  Announce(DBKey::lang, value.empty() ? "\"\"" : value);
}

}  // namespace game
