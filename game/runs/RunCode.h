#pragma once
// The run code: a Run as a short text to share, made of URL-safe letters (base64url without
// padding). Inside: a version byte, the stage, the two hashes, the length and the presses as
// small deltas (Varint.h), then a checksum of all of it. Decoding refuses, with one line that
// says what is wrong, any text that is not a sound code of this version: a damaged or cut
// code, a newer version's, an absurd one (more presses than ticks, ticks past any stage,
// presses out of turn). Whether the stage and its hashes are this game's is the caller's
// question (RunPlayer). Stage 0 is a shared stage, which the stage hash names (the hash of its
// stage code).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/runs/Run.h"

namespace game {

class RunCode {
 public:
  static constexpr uint8_t kVersion = 1;
  // An hour of play: no attempt of a stage lasts longer, and none is recorded that does.
  static constexpr uint32_t kMaxTicks = 60 * 60 * 60;
  static constexpr size_t kMaxPresses = 20000;
  // Presses and releases lie within this many design pixels of the screen's corner.
  static constexpr int kMaxPos = 10000;
  // Longer texts are refused before they are read.
  static constexpr size_t kMaxLength = 1 << 16;

  static std::string Encode(const Run& run);
  // Nothing, with the reason in `error` (one sentence, no code repeated), when `code` is not
  // a sound code. Spaces and line ends around the code are ignored.
  static std::optional<Run> Decode(std::string_view code, std::string* error);

  // The outer layer: base64url of the bytes and their checksum, and back (the version and
  // what follows are the inner layer's). For tests that craft codes of their own.
  static std::string Seal(std::string_view bytes);
  static std::optional<std::string> Unseal(std::string_view code, std::string* error);
  // The same for another kind of code (stage codes): `what` names it in the reasons, and
  // longer texts than `maxLength` are refused.
  static std::optional<std::string> Unseal(std::string_view code, std::string* error,
                                           const char* what, size_t maxLength);
};

}  // namespace game
