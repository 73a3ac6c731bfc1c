// Run codes: what goes in comes out, and what is not a sound code is refused with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/runs/RunCode.h"
#include "game/runs/Varint.h"

namespace game {
namespace {

Run TypicalRun() {
  Run run{7, 0x9e3779b9u, 0x01020304u, 1500, {}};
  // Twelve hooks, pressed where a thumb rests, as the built-in player and a player do.
  for (uint32_t i = 0; i < 12; ++i) {
    run.presses.push_back({40 + i * 110, true, {375 + static_cast<int>(i % 3), 240}});
    run.presses.push_back({40 + i * 110 + 70, false, {0, 0}});
  }
  return run;
}

TEST(RunCode, RoundTrips) {
  const game::Run cases[] = {
      TypicalRun(),
      {1, 0, 0, 0, {}},
      // A shared stage's run: stage 0, named by the hash of its stage code.
      {0, 0x51a6e00du, 2, 30, {{5, true, {1, 2}}, {9, false, {}}}},
      // A press and its release in one tick; a press held to the end; the screen's corners.
      {3, UINT32_MAX, 1, 10, {{0, true, {0, 0}}, {0, false, {}}, {10, true, {-10000, 10000}}}},
      {UINT32_MAX, 5, 6, RunCode::kMaxTicks, {{RunCode::kMaxTicks, true, {10000, -10000}}}},
  };
  for (const game::Run& run : cases) {
    const std::string code = RunCode::Encode(run);
    std::string error;
    const std::optional<game::Run> back = RunCode::Decode(code, &error);
    ASSERT_TRUE(back) << code << ": " << error;
    EXPECT_EQ(*back, run) << code;
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789-_"),
              std::string::npos)
        << code;
    // Shared by hand: spaces and a line end around it do not matter.
    EXPECT_TRUE(RunCode::Decode("  " + code + "\r\n", nullptr));
  }
}

TEST(RunCode, TypicalRunIsShort) {
  EXPECT_LT(RunCode::Encode(TypicalRun()).size(), 200u) << RunCode::Encode(TypicalRun());
}

// The inner bytes of a code, for codes no encoder makes.
struct Bytes {
  VarintWriter w;
  Bytes& Byte(uint8_t b) {
    w.bytes().push_back(static_cast<char>(b));
    return *this;
  }
  Bytes& Num(uint64_t v) {
    w.Put(v);
    return *this;
  }
  Bytes& Header(uint64_t stage, uint64_t ticks, uint64_t count) {
    Byte(RunCode::kVersion).Num(stage);
    w.PutFixed32(1);
    w.PutFixed32(2);
    return Num(ticks).Num(count);
  }
  std::string Code() const { return RunCode::Seal(w.bytes()); }
};

std::string Typical() { return RunCode::Encode(TypicalRun()); }

std::string Flipped(std::string code, size_t at) {
  code[at] = code[at] == 'A' ? 'B' : 'A';
  return code;
}

struct BadCode {
  const char* name;
  std::string code;
  const char* reason;  // a part of the one line
};

TEST(RunCode, BadCodesAreRefusedWithTheirReason) {
  const std::string typical = Typical();
  const BadCode cases[] = {
      {"empty", "", "cut off"},
      {"cutShort", typical.substr(0, typical.size() / 2), ""},
      {"lastLetterGone", typical.substr(0, typical.size() - 1), ""},
      {"oneLetterPastAGroup", typical + "A", ""},
      {"letterChanged", Flipped(typical, 10), "checksum"},
      {"notALetter", typical.substr(0, 5) + "+" + typical.substr(6), "letter 6"},
      {"padding", typical + "==", "letter"},
      {"tooLong", std::string(RunCode::kMaxLength + 4, 'A'), "too many"},
      {"noVersion", Bytes().Byte(0).Num(1).Code(), "no version"},
      {"newerVersion", Bytes().Byte(RunCode::kVersion + 1).Num(1).Code(), "newer game"},
      {"noPresses", Bytes().Byte(RunCode::kVersion).Num(1).Code(), "before its presses"},
      {"stagePast32Bits", Bytes().Header(uint64_t{1} << 32, 10, 0).Code(), "stage"},
      {"ticksPastAnyStage", Bytes().Header(1, RunCode::kMaxTicks + 1, 0).Code(), "longer than any"},
      // What a negative tick looks like once written as a whole number.
      {"negativeLength", Bytes().Header(1, uint64_t(-60), 0).Code(), "longer than any"},
      {"millionsOfPresses", Bytes().Header(1, 100, 5000000).Code(), "5000000 presses"},
      {"morePressesThanTicks", Bytes().Header(1, 3, 9).Code(), "more than a run of 3"},
      {"pressAfterTheEnd", Bytes().Header(1, 10, 1).Num(11 << 1 | 1).Num(0).Num(0).Code(),
       "after the run's end"},
      {"negativeTickStep", Bytes().Header(1, 10, 1).Num(uint64_t(-2) | 1).Num(0).Num(0).Code(),
       "after the run's end"},
      {"releaseFirst", Bytes().Header(1, 10, 1).Num(2 << 1).Code(), "release out of turn"},
      {"twoPresses",
       Bytes().Header(1, 10, 2).Num(1 << 1 | 1).Num(0).Num(0).Num(1 << 1 | 1).Num(0).Num(0).Code(),
       "press out of turn"},
      {"farOffScreen", Bytes().Header(1, 10, 1).Num(1).Num(uint64_t(-1)).Num(0).Code(),
       "far off the screen"},
      {"hugeDelta", Bytes().Header(1, 10, 1).Num(1).Num(uint64_t(1) << 62).Num(0).Code(),
       "far off the screen"},
      {"numberPast64Bits",
       Bytes()
           .Header(1, 10, 1)
           .Num(1)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0xff)
           .Byte(0x7f)
           .Num(0)
           .Code(),
       "ends inside press 1"},
      {"endsInsidePress", Bytes().Header(1, 10, 2).Num(1 << 1 | 1).Num(0).Code(), "inside press 1"},
      {"extraBytes", Bytes().Header(1, 10, 0).Byte(9).Code(), "1 bytes after"},
  };
  for (const BadCode& bad : cases) {
    std::string error;
    EXPECT_FALSE(RunCode::Decode(bad.code, &error)) << bad.name;
    EXPECT_FALSE(error.empty()) << bad.name;
    EXPECT_EQ(error.find('\n'), std::string::npos) << bad.name << ": " << error;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.name << ": " << error;
  }
}

// Every shorter piece of a sound code, and every one-letter change of it, is refused.
TEST(RunCode, NoCutOrChangeOfASoundCodePasses) {
  const std::string typical = Typical();
  for (size_t n = 0; n < typical.size(); ++n)
    EXPECT_FALSE(RunCode::Decode(typical.substr(0, n), nullptr)) << n;
  for (size_t at = 0; at < typical.size(); ++at)
    EXPECT_FALSE(RunCode::Decode(Flipped(typical, at), nullptr)) << at;
}

// A code's last group of two or three letters carries bits past its bytes: of the 64
// letters that could end it, only the one the encoder writes is accepted.
TEST(RunCode, EachCodeHasOneSpelling) {
  constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::vector<size_t> tails;
  game::Run run{2, 7, 8, 100, {}};
  for (uint32_t tick = 0; tick < 6 && tails.size() < 2; ++tick) {
    run.presses.push_back({tick, run.presses.size() % 2 == 0, {1, 2}});
    if (!run.presses.back().down) run.presses.back().pos = {0, 0};
    const std::string code = RunCode::Encode(run);
    const size_t tail = code.size() % 4;
    if (tail == 0 || std::find(tails.begin(), tails.end(), tail) != tails.end()) continue;
    tails.push_back(tail);
    SCOPED_TRACE(code);
    int accepted = 0;
    for (const char letter : std::string_view(kLetters)) {
      std::string spelt = code;
      spelt.back() = letter;
      if (RunCode::Decode(spelt, nullptr)) {
        ++accepted;
        EXPECT_EQ(spelt, code);
      }
    }
    EXPECT_EQ(accepted, 1) << "tail of " << tail << " letters";
  }
  EXPECT_EQ(tails.size(), 2u) << "codes ending in groups of two and of three letters";
}

}  // namespace
}  // namespace game
