#include "game/progress/Chapter.h"

#include <fmt/format.h>

#include "game/progress/Lang.h"

namespace game {

std::string Chapter::Name(uint32_t chapter) {
  const std::string key = fmt::format("chapter{}", chapter);
  std::string name = Lang::Str(key);
  // The string table answers a missing entry with its own name.
  return name == key ? Number(chapter) : name;
}

std::string Chapter::Number(uint32_t chapter) { return Lang::Str(StrName::chapter, {chapter}); }

}  // namespace game
