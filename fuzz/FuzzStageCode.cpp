// Stage codes: any text decodes to a sound stage or is refused with one line, and a decoded
// stage encodes again to a code of the same stage. The same bytes, sealed with a valid
// checksum, reach the inner reader too (which a random text almost never does).
#include "fuzz/FuzzSupport.h"
#include "game/runs/RunCode.h"
#include "game/share/StageCode.h"

namespace {

void Check(std::string_view code) {
  std::string error;
  const std::optional<game::SharedStage> shared = game::StageCode::Decode(code, &error);
  if (!shared) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    return;
  }
  const std::optional<std::string> again =
      game::StageCode::Encode(shared->stage, shared->proof, &error);
  if (!again) __builtin_trap();
  const std::optional<game::SharedStage> back = game::StageCode::Decode(*again, &error);
  if (!back || back->stage != shared->stage) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  Check(text);
  Check(game::RunCode::Seal(text));
  return 0;
}
