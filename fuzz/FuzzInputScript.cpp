// The --input script reader: any text is read as a script or refused with "ORIGIN:LINE:".
#include "engine/input/Input.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  engine::Input::Install();
  if (!engine::Input::LoadScriptText(fuzz::Text(data, size), "fuzz.txt", &error) &&
      error.rfind("fuzz.txt:", 0) != 0)
    __builtin_trap();  // a refusal always names the line
  // A few frames of the script, as the loop's input phase runs them.
  for (int i = 0; i < 4; ++i) engine::Input::BeginFrame();
  return 0;
}
