#pragma once
// The texts the code composes at run time, in English or Chinese, from the string table (a
// JSON text asset set in the scene). The language is chosen when the component wakes: the
// app's --lang for this run, else the player's stored choice, else the device's preferred
// locale (or what the scene sets); the player's settings change it (Refresh). Texts are formats
// with {0}, {1}… filled from the arguments. A missing entry reads as its own name, so a gap shows
// on screen but harms nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TextAsset.h"
#include "game/core/EvtArgs.h"
#include "game/core/MonoSingleton.h"
#include "game/progress/LangName.h"
#include "game/progress/StrName.h"

namespace game {

class Lang : public MonoSingleton<Lang> {
 public:
  static void Describe(engine::TypeBuilder<Lang>& t) {
    t.Field("_lang", &Lang::_lang).Field("_cfg", &Lang::_cfg);
  }

  Lang() : _lang(_defaultLang) {}

  // The language a new Lang starts with (the device's); the app sets it before the scene
  // loads.
  static void defaultLang(LangName lang) { _defaultLang = lang; }
  static LangName defaultLang() { return _defaultLang; }
  // A language for this run that wins over the stored choice (--lang), until the player
  // picks one in the settings; none to follow the store.
  static void overrideLang(std::optional<LangName> lang) { _overrideLang = lang; }
  // Takes the player's stored choice (or the device's language when it is ""), dropping the
  // run's override. The caller tells everyone (settingChg).
  static void Refresh();
  // cn for a Chinese locale ("zh", "zh_CN", "zh-Hant"…), eng for any other or none.
  static LangName ForLocale(std::string_view locale);

  static LangName lang();
  // The entry's text in the current language with {0}, {1}… replaced by the arguments as
  // standard composite formatting writes them (whole floats without a fraction).
  static std::string Str(StrName name, const EvtArgs& paras = {});
  static std::string Str(std::string_view name, const EvtArgs& paras = {});
  // "PATH-cn" or "PATH-eng": the name of a language-specific picture.
  static std::string Pic(std::string_view path);

  void Awake() override;

 private:
  std::string GetStr(std::string_view name) const;

  LangName _lang;
  std::shared_ptr<engine::TextAsset> _cfg;
  // entry name → language name → text; none until the table was read.
  std::optional<std::map<std::string, std::map<std::string, std::string>, std::less<>>> _strs;

  static inline LangName _defaultLang = LangName::eng;
  static inline std::optional<LangName> _overrideLang;
};

}  // namespace game
