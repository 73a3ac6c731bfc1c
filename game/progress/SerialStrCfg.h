#pragma once
// One entry of the string table: its name and its text in each language.
#include <string>

#include "engine/core/Json.h"

namespace game {

struct SerialStrCfg {
  std::string name;  // a StrName member name
  std::string eng;
  std::string cn;
};
VT_RECORD(SerialStrCfg, name, eng, cn)

}  // namespace game
