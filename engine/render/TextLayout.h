#pragma once
// Splits a UTF-8 text into lines: at every '\n' and, given a width, greedily between words
// (runs without spaces), around every CJK character (a closing CJK punctuation mark stays
// with the character before it), and inside a word that alone is too wide. Spaces at a wrap
// are dropped. Buffers are kept between calls, so laying out every frame allocates nothing
// once they have grown.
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

  // Invalid bytes become U+FFFD; '\r' is dropped.
  static void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& out);
  static bool IsCjk(char32_t codepoint);

 private:
  float RunWidth(std::size_t begin, std::size_t end, const Advance& advance) const;
  std::size_t UnitEnd(std::size_t begin) const;
  void AddLine(std::size_t begin, std::size_t end, const Advance& advance);

  std::vector<char32_t> _codepoints;
  std::vector<Line> _lines;
};

}  // namespace engine
