/*
 * Packs a run into a short text code and reads it back, refusing text that breaks its rules with a
 * reason for the player. Encode writes the fields as compact bytes and hands them to Seal, which
 * appends a checksum and spells the result in base64url letters without padding. Decode goes the
 * other way through Unseal, then checks each field before using it. Encode itself checks nothing,
 * so a run that breaks the limits is only caught on reading. BestRun also uses Seal and Unseal for
 * bytes that are not a run.
 */
#include "game/runs/RunCode.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/BitHash.h"
#include "game/runs/Varint.h"

namespace game {
namespace {

// A letter's place is its six-bit value: 'A' is 0, 'a' 26, '0' 52, '-' 62 and '_' 63. Another
// order would make existing codes unreadable.
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr size_t kChecksumBytes = 4;

// The value of each letter of the code, -1 for a character that is none.
constexpr std::array<int8_t, 256> LetterValues() {
  std::array<int8_t, 256> values{};
  // Left at 0, a character outside the alphabet would pass for an 'A'.
  for (auto& v : values) v = -1;
  for (int i = 0; i < 64; ++i)
    values[static_cast<unsigned char>(kLetters[i])] = static_cast<int8_t>(i);
  return values;
}
constexpr std::array<int8_t, 256> kValues = LetterValues();

uint32_t Checksum(std::string_view bytes) {
  return engine::FoldHash(engine::HashBytes(engine::kBitHashSeed, bytes));
}

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::string RunCode::Seal(std::string_view bytes) {
  std::string all(bytes);
  VarintWriter sum;
  sum.PutFixed32(Checksum(bytes));
  all += sum.bytes();
  std::string code;
  // The letter count rounded up: 5 bytes need (20 + 2) / 3 = 7 letters, four for the first three
  // bytes and three for the other two.
  code.reserve((all.size() * 4 + 2) / 3);
  for (size_t i = 0; i < all.size(); i += 3) {
    const size_t n = std::min<size_t>(3, all.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < n ? static_cast<unsigned char>(all[i + k]) : 0u);
    // A group of n bytes becomes n + 1 letters, taken from the top bits down. A lone byte 0x01
    // gives the group 0x010000, so the values 0 and 16, spelled "AQ".
    for (size_t k = 0; k <= n; ++k) code += kLetters[(group >> (18 - 6 * k)) & 0x3f];
  }
  return code;
}

std::optional<std::string> RunCode::Unseal(std::string_view code, std::string* error) {
  return Unseal(code, error, "run code", kMaxLength);
}

std::optional<std::string> RunCode::Unseal(std::string_view code, std::string* error,
                                           const char* what, size_t maxLength) {
  // Trimmed first, so that the length limit and the letter numbers in messages leave out pasted
  // blanks at the ends.
  code = Trimmed(code);
  if (code.size() > maxLength)
    return Refuse<std::string>(
        error, fmt::format("the code has {} letters, too many for a {} (at most {})", code.size(),
                           what, maxLength));
  for (size_t i = 0; i < code.size(); ++i)
    if (kValues[static_cast<unsigned char>(code[i])] < 0)
      return Refuse<std::string>(
          error, fmt::format("letter {} is not one of a {} (A-Z, a-z, 0-9, - and _)", i + 1, what));
  // A last group of one letter holds no whole byte: something was cut off.
  if (code.size() % 4 == 1 || code.size() < 8)
    return Refuse<std::string>(error, "the code is too short: it was cut off");
  // A last group of two or three letters has bits beyond its bytes; the encoder leaves them
  // 0, so each code has one spelling.
  if (const size_t tail = code.size() % 4; tail != 0) {
    const int last = kValues[static_cast<unsigned char>(code.back())];
    // Two letters carry 12 bits for one byte, which leaves 4 spare; three carry 18 for two bytes,
    // which leaves 2. "AQ" ends in 16, whose low four bits are 0, and passes; "AR" ends in 17 and
    // is refused.
    if ((last & (tail == 2 ? 0x0f : 0x03)) != 0)
      return Refuse<std::string>(
          error, "the last letter is not one a run code ends with: the code is damaged");
  }
  std::string bytes;
  bytes.reserve(code.size() * 3 / 4);
  for (size_t i = 0; i < code.size(); i += 4) {
    const size_t n = std::min<size_t>(4, code.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k)
      group =
          (group << 6) |
          (k < n ? static_cast<uint32_t>(kValues[static_cast<unsigned char>(code[i + k])]) : 0u);
    for (size_t k = 0; k + 1 < n; ++k) bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xff);
  }
  // The least length of 8 letters gives 6 bytes, so the subtraction cannot wrap. It also means a
  // payload needs at least two bytes to be read back.
  const std::string_view body(bytes.data(), bytes.size() - kChecksumBytes);
  VarintReader sum(std::string_view(bytes).substr(body.size()));
  if (sum.GetFixed32() != Checksum(body))
    return Refuse<std::string>(error,
                               "the checksum does not match: the code is damaged or incomplete");
  return std::string(body);
}

std::string RunCode::Encode(const Run& run) {
  VarintWriter out;
  out.bytes().push_back(static_cast<char>(kVersion));
  out.Put(run.stage);
  out.PutFixed32(run.stageHash);
  out.PutFixed32(run.settingsHash);
  out.Put(run.ticks);
  out.Put(run.presses.size());
  uint32_t tick = 0;
  glm::ivec2 pos{0};
  for (const RunPress& p : run.presses) {
    // The lowest bit tells a press from a release, the rest is the ticks since the last entry: a
    // press at tick 10 gives 21, its release at tick 14 gives 8. Ticks must not fall, or the
    // unsigned difference wraps.
    out.Put((static_cast<uint64_t>(p.tick - tick) << 1) | (p.down ? 1u : 0u));
    tick = p.tick;
    // A release stores no position, so the next press is measured from the last press; Decode
    // leaves `pos` alone in the same way.
    if (!p.down) continue;
    out.PutSigned(p.pos.x - pos.x);
    out.PutSigned(p.pos.y - pos.y);
    pos = p.pos;
  }
  return Seal(out.bytes());
}

std::optional<Run> RunCode::Decode(std::string_view code, std::string* error) {
  const std::optional<std::string> bytes = Unseal(code, error);
  if (!bytes) return std::nullopt;
  VarintReader in(*bytes);
  const std::optional<std::string_view> version = in.GetBytes(1);
  if (!version || (*version)[0] == 0)
    return Refuse<Run>(error, "the code holds no version: not a run code");
  // No later step looks at `v`, so each version from 1 to kVersion is read with the one layout
  // below.
  const auto v = static_cast<unsigned char>((*version)[0]);
  if (v > kVersion)
    return Refuse<Run>(
        error, fmt::format("the code was made by a newer game (run code version {}, this game "
                           "reads version {})",
                           v, kVersion));
  Run run;
  const std::optional<uint64_t> stage = in.Get();
  const std::optional<uint32_t> stageHash = in.GetFixed32();
  const std::optional<uint32_t> settingsHash = in.GetFixed32();
  const std::optional<uint64_t> ticks = in.Get();
  const std::optional<uint64_t> count = in.Get();
  if (!count) return Refuse<Run>(error, "the code ends before its presses begin");
  if (*stage > UINT32_MAX)
    return Refuse<Run>(error, fmt::format("the code names stage {}, which no game has", *stage));
  if (*ticks > kMaxTicks)
    return Refuse<Run>(
        error, fmt::format("the run lasts {} ticks, longer than any stage (at most {})", *ticks,
                           kMaxTicks));
  // Allows one press and one release for each tick from 0 to the last: 10 ticks allow 22. The tick
  // limit is checked before, which keeps this product small, and the reserve comes after, so a
  // damaged count cannot ask for huge memory.
  if (*count > kMaxPresses || *count > 2 * (*ticks + 1))
    return Refuse<Run>(
        error, fmt::format("the run holds {} presses and releases, more than a run of {} "
                           "ticks can (at most {})",
                           *count, *ticks, std::min<uint64_t>(kMaxPresses, 2 * (*ticks + 1))));
  run.stage = static_cast<uint32_t>(*stage);
  run.stageHash = *stageHash;
  run.settingsHash = *settingsHash;
  run.ticks = static_cast<uint32_t>(*ticks);
  run.presses.reserve(*count);
  uint64_t tick = 0;
  glm::ivec2 pos{0};
  for (uint64_t i = 0; i < *count; ++i) {
    const std::optional<uint64_t> step = in.Get();
    if (!step) return Refuse<Run>(error, fmt::format("the code ends inside press {}", i + 1));
    RunPress p;
    p.down = (*step & 1) != 0;
    // Kept in 64 bits and checked against the run's length each round, so even the largest step
    // cannot overflow the sum.
    tick += *step >> 1;
    if (tick > run.ticks)
      return Refuse<Run>(error, fmt::format("press {} comes after the run's end (tick {} of {})",
                                            i + 1, tick, run.ticks));
    // Even entries must be presses and odd ones releases. The count may be odd, so a run can end
    // with the press still held.
    if (p.down == (i % 2 == 1))
      return Refuse<Run>(
          error, fmt::format("press {} is a {} out of turn", i + 1, p.down ? "press" : "release"));
    p.tick = static_cast<uint32_t>(tick);
    if (p.down) {
      const std::optional<int64_t> dx = in.GetSigned(), dy = in.GetSigned();
      if (!dy) return Refuse<Run>(error, fmt::format("the code ends inside press {}", i + 1));
      // Two positions within kMaxPos of the origin lie at most 2 * kMaxPos apart on an axis, so
      // the wider limit on the deltas refuses no valid press.
      const auto within = [](int64_t v, int64_t limit) { return v >= -limit && v <= limit; };
      // The deltas first: a sum of huge ones would overflow.
      const bool near = within(*dx, 2 * kMaxPos) && within(*dy, 2 * kMaxPos) &&
                        within(pos.x + *dx, kMaxPos) && within(pos.y + *dy, kMaxPos);
      if (!near) return Refuse<Run>(error, fmt::format("press {} lies far off the screen", i + 1));
      const int64_t x = pos.x + *dx, y = pos.y + *dy;
      pos = p.pos = {static_cast<int>(x), static_cast<int>(y)};
    }
    run.presses.push_back(p);
  }
  if (!in.AtEnd())
    return Refuse<Run>(error, fmt::format("the code has {} bytes after its last press", in.left()));
  return run;
}

}  // namespace game
