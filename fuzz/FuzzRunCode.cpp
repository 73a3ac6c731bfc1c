// Run codes: any text decodes to a sound run or is refused with one line, a sound run
// encodes back to a code that decodes to the same run, and the letters of a code are the one
// spelling of its bytes. The same bytes, sealed with a valid checksum, reach the inner reader
// too (which a random text almost never does).
#include "fuzz/FuzzSupport.h"
#include "game/runs/RunCode.h"

namespace {

void Check(std::string_view code) {
  std::string error;
  const std::optional<game::Run> run = game::RunCode::Decode(code, &error);
  if (!run) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    return;
  }
  if (run->presses.size() > game::RunCode::kMaxPresses || run->ticks > game::RunCode::kMaxTicks)
    __builtin_trap();
  for (size_t i = 0; i < run->presses.size(); ++i)
    if (run->presses[i].tick > run->ticks || run->presses[i].down != (i % 2 == 0)) __builtin_trap();
  const std::optional<game::Run> again =
      game::RunCode::Decode(game::RunCode::Encode(*run), nullptr);
  if (!again || !(*again == *run)) __builtin_trap();
  // Its bytes have one spelling: sealed again, they are the letters read.
  const std::optional<std::string> bytes = game::RunCode::Unseal(code, nullptr);
  const size_t first = code.find_first_not_of(" \t\r\n");
  const size_t last = code.find_last_not_of(" \t\r\n");
  if (!bytes || code.substr(first, last - first + 1) != game::RunCode::Seal(*bytes))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  Check(text);
  Check(game::RunCode::Seal(text));
  return 0;
}
