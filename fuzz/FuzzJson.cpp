// The JSON reader with its depth limit, and the records the game reads through it (the main
// configuration, the rank table, the string table and the stored owned skins): any text gives
// a value or an error, never a crash or a hang.
#include "engine/core/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/SerialOwnSkin.h"
#include "game/progress/SerailCfg.h"
#include "game/progress/SerailStrCfgArray.h"
#include "game/progress/SerialRankCfg.h"

namespace {

template <typename T>
void Read(std::string_view text) {
  T record;
  std::string error;
  if (engine::FromJsonText(text, record, "fuzz", &error)) (void)engine::ToJsonText(record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  std::string error;
  if (auto j = engine::ParseJson(text, "fuzz", &error)) {
    (void)j->dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    engine::Json copy = *j;
    float f = 0;
    (void)engine::ReadFloat(copy, f);
  }
  Read<game::SerailCfg>(text);
  Read<game::SerialRankCfg>(text);
  Read<game::SerailStrCfgArray>(text);
  Read<game::SerialOwnSkin>(text);
  return 0;
}
