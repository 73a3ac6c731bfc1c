/*
 * Turns entry names into display text: Awake picks the language and reads the JSON table into a
 * map, then Str looks a name up there and fills its placeholders. The map holds both languages, so
 * Refresh switches later lookups without reading the table again. With no instance the static
 * calls still answer, using the name as the text and the default language.
 */
#include "game/progress/Lang.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <type_traits>

#include "engine/core/Log.h"
#include "game/progress/Options.h"
#include "game/progress/SerailStrCfgArray.h"

namespace game {

void Lang::Awake() {
  if (_overrideLang) {
    _lang = *_overrideLang;
  } else if (auto stored = engine::EnumParse<LangName>(Options::lang())) {
    _lang = *stored;
  }
  // From here on an early return leaves _strs unset, which GetStr logs at every lookup before it
  // answers with the name.
  if (!_cfg) return;
  SerailStrCfgArray table;
  std::string error;
  if (!engine::FromJsonText(_cfg->text, table, _cfg->path, &error)) {
    engine::Log("lang: unreadable string table: {}", error);
    return;
  }
  _strs.emplace();
  for (const SerialStrCfg& s : table.strs) {
    std::map<std::string, std::string> texts;
    // An empty text counts as missing, so the lookup reports it instead of showing nothing.
    if (!s.cn.empty()) texts.emplace(engine::EnumName(LangName::cn), s.cn);
    if (!s.eng.empty()) texts.emplace(engine::EnumName(LangName::eng), s.eng);
    if (texts.size() < 2) engine::Log("lang: {}: entry {} lacks a text", _cfg->path, s.name);
    if (!_strs->emplace(s.name, std::move(texts)).second)
      engine::Log("lang: {}: entry {} is listed more than once; the first counts", _cfg->path,
                  s.name);
  }
}

LangName Lang::ForLocale(std::string_view locale) {
  // The language part must end after two letters: "zh_CN" and "ZH-hant" give cn, "zha" gives eng.
  const bool chinese = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                       (locale[1] == 'h' || locale[1] == 'H') &&
                       (locale.size() == 2 || locale[2] == '_' || locale[2] == '-');
  return chinese ? LangName::cn : LangName::eng;
}

void Lang::Refresh() {
  _overrideLang.reset();
  Lang* self = _inst();
  if (!self) return;
  auto stored = engine::EnumParse<LangName>(Options::lang());
  // _lang still holds the earlier choice, so the default is assigned outright when nothing valid
  // is stored.
  self->_lang = stored ? *stored : _defaultLang;
}

LangName Lang::lang() {
  Lang* self = _inst();
  return self ? self->_lang : _defaultLang;
}

std::string Lang::GetStr(std::string_view name) const {
  if (!_strs) {
    engine::Log("no strs cfg: {}", name);
    return std::string(name);
  }
  auto entry = _strs->find(name);
  // Chapter::Name compares the answer with its key to detect a missing entry, so the name must
  // come back unchanged.
  if (entry == _strs->end()) return std::string(name);
  auto text = entry->second.find(std::string(engine::EnumName(_lang)));
  if (text != entry->second.end()) return text->second;
  engine::Log("get lang fail: {}", name);
  return std::string(name);
}

std::string Lang::Str(StrName name, const EvtArgs& paras) {
  return Str(engine::EnumName(name), paras);
}

std::string Lang::Str(std::string_view name, const EvtArgs& paras) {
  Lang* self = _inst();
  std::string text = self ? self->GetStr(name) : std::string(name);
  // Text with a brace is formatted even without arguments, so "{{" still becomes "{".
  if (paras.empty() && text.find_first_of("{}") == std::string::npos) return text;
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  for (const EvtArg& p : paras) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // Composite formatting writes booleans as True / False.
          if constexpr (std::is_same_v<V, bool>) {
            args.push_back(v ? "True" : "False");
          } else {
            args.push_back(v);
          }
        },
        p);
  }
  // The format comes from the table, so a bad one shows up only here: "{1}" with one argument
  // throws, and the raw text is returned.
  try {
    return fmt::vformat(text, args);
  } catch (const fmt::format_error& e) {
    engine::Log("lang: cannot format {} (\"{}\"): {}", name, text, e.what());
    return text;
  }
}

std::string Lang::Pic(std::string_view path) {
  return fmt::format("{0}-{1}", path, engine::EnumName(lang()));
}

}  // namespace game
