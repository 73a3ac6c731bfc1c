#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Every character 10 pixels wide, no kerning.
float Fixed(char32_t, char32_t) { return 10.0f; }

// A line is a half-open range of indices into Codepoints(), so spaces and newlines dropped at a
// break are simply left outside it.
std::vector<std::u32string> LinesOf(const TextLayout& layout) {
  std::vector<std::u32string> lines;
  for (const TextLayout::Line& line : layout.Lines()) {
    lines.emplace_back(layout.Codepoints().begin() + static_cast<std::ptrdiff_t>(line.begin),
                       layout.Codepoints().begin() + static_cast<std::ptrdiff_t>(line.end));
  }
  return lines;
}

struct Case {
  const char* text;  // UTF-8
  // 0 sets no limit: "abc def" needs 70, stays whole at 0 and breaks at 50.
  float maxWidth;
  std::vector<std::u32string> lines;
};

TEST(TextLayout, BreaksLinesWhereUnicodeAllows) {
  const Case cases[] = {
      {"abc def", 0, {U"abc def"}},
      {"abc def", 50, {U"abc", U"def"}},
      {"abc def", 70, {U"abc def"}},
      {"abc  def ghi", 75, {U"abc", U"def ghi"}},
      {"abcdefgh", 30, {U"abc", U"def", U"gh"}},
      {"ab abcdefgh", 30, {U"ab", U"abc", U"def", U"gh"}},
      {"你好世界", 25, {U"你好", U"世界"}},
      // A closing mark stays with the character before it.
      {"你好，世界", 25, {U"你", U"好，", U"世界"}},
      {"Hi 你好", 40, {U"Hi 你", U"好"}},
      // An opening mark stays with the character after it, in Chinese and in English.
      {"你（好）", 35, {U"你", U"（好）"}},
      // Quotation marks hold on to both neighbours: none ends or begins a line.
      {"你好“世界”", 45, {U"你好“世", U"界”"}},
      {"see (it)", 60, {U"see", U"(it)"}},
      // After a hyphen a line may break; inside a number not.
      {"well-known", 60, {U"well-", U"known"}},
      {"pay 1,000.50", 80, {U"pay", U"1,000.50"}},
      {"a\nb", 0, {U"a", U"b"}},
      {"a\n", 0, {U"a", U""}},
      {"ab\n\ncd", 100, {U"ab", U"", U"cd"}},
      {"", 50, {}},
      // Narrower than one character: one per line, never an empty one.
      {"abc", 5, {U"a", U"b", U"c"}},
  };
  TextLayout layout;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    layout.Build(c.text, c.maxWidth, Fixed);
    EXPECT_EQ(LinesOf(layout), c.lines);
    for (const TextLayout::Line& line : layout.Lines()) {
      EXPECT_EQ(line.width, 10.0f * static_cast<float>(line.end - line.begin));
    }
  }
}

TEST(TextLayout, WidthIsTheWidestLine) {
  TextLayout layout;
  layout.Build("ab\nabcd\nabc", 0, Fixed);
  EXPECT_EQ(layout.Width(), 40.0f);
}

TEST(TextLayout, KerningCountsWithinALineButNotAtItsStart) {
  TextLayout layout;
  // "AV" kerns by -3.
  const auto kerned = [](char32_t previous, char32_t c) {
    return 10.0f + (previous == U'A' && c == U'V' ? -3.0f : 0.0f);
  };
  layout.Build("AVA\nVA", 0, kerned);
  ASSERT_EQ(layout.Lines().size(), 2u);
  // 10 + 7 + 10. The second line stays at 20 because the A before the newline does not kern with
  // the V after it.
  EXPECT_EQ(layout.Lines()[0].width, 27.0f);
  EXPECT_EQ(layout.Lines()[1].width, 20.0f);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
  std::vector<char32_t> out;
  // The sequences are one to four bytes long, and the final "\r" leaves nothing in the output.
  TextLayout::DecodeUtf8("a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80\r", out);
  EXPECT_EQ(out, (std::vector<char32_t>{U'a', 0xE9, 0x4F60, 0x1F600}));
  // A stray continuation byte, a cut sequence, an overlong '/' and a UTF-16 surrogate.
  TextLayout::DecodeUtf8(
      "\x80"
      "x\xE4\xBD"
      "\xC0\xAF"
      "\xED\xA0\x80",
      out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], 0xFFFDu);
  EXPECT_EQ(out[1], U'x');
  // How many replacements a broken sequence yields is left open; nothing else may come out of one.
  for (std::size_t i = 2; i < out.size(); ++i) EXPECT_EQ(out[i], 0xFFFDu);
}

}  // namespace
}  // namespace engine
