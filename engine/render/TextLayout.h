#pragma once
// Splits a UTF-8 text into lines: at every '\n' and, given a width, greedily at the break
// opportunities of Unicode's line breaking rules (libunibreak: between words, around CJK
// characters, never before a closing mark or after an opening one), and inside a unit that
// alone is too wide. Spaces at a wrap are dropped. Buffers are kept between calls, so laying
// out every frame allocates nothing once they have grown.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class TextLayout {
 public:
  struct Line {
    std::size_t begin = 0;  // index of the first code point
    std::size_t end = 0;    // one past the last
    float width = 0.0f;     // pixels
  };
  // Pixels the pen moves for `codepoint` after `previous` (0 at a line's start), kerning included.
  using Advance = std::function<float(char32_t previous, char32_t codepoint)>;

  // `maxWidth` 0 or less: no wrapping.
  void Build(std::string_view utf8, float maxWidth, const Advance& advance);

  const std::vector<char32_t>& Codepoints() const { return _codepoints; }
  const std::vector<Line>& Lines() const { return _lines; }
  // Width of the widest line.
  float Width() const;

  // Invalid bytes become U+FFFD; '\r' is dropped. (libunibreak's own decoder passes a stray
  // byte through as a character and stops at a cut sequence.)
  static void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& out);
  // Whether the character is as wide as an em in a CJK font (for estimates without a font).
  static bool IsCjk(char32_t codepoint);

 private:
  float RunWidth(std::size_t begin, std::size_t end, const Advance& advance) const;
  std::size_t UnitEnd(std::size_t begin) const;
  void AddLine(std::size_t begin, std::size_t end, const Advance& advance);

  std::vector<char32_t> _codepoints;
  std::vector<Line> _lines;
  std::vector<char> _breaks;  // libunibreak's verdict after each code point
};

}  // namespace engine
