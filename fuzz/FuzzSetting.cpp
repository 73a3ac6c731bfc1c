// --setting KEY=VALUE: any text is taken or refused with one line, and a taken value is
// applied to a settings record.
#include "engine/resources/ComponentRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/Setting.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  game::Setting::ClearOverrides();
  std::string error;
  // Either the whole text ("hookForce=1e999"), or the value of each field in turn, so the
  // fuzzer need not find the field names first.
  if (game::Setting::AddOverride(text, &error) && error.find('\n') != std::string::npos)
    __builtin_trap();
  const auto* info = engine::ComponentRegistry::Find("Setting");
  for (auto& [name, unused] : info->fields) {
    std::string keyValue = name + "=" + std::string(text);
    if (!game::Setting::AddOverride(keyValue, &error) && error.find('\n') != std::string::npos)
      __builtin_trap();
  }
  game::Setting record;
  record.SetInst();
  game::Setting::ClearOverrides();
  return 0;
}
