/*
 * Turns a UTF-8 string into measured lines. Build decodes the text, has libunibreak give a verdict
 * for each code point, then walks the text unit by unit, a unit being a stretch that holds no
 * break opportunity before its end. Each unit joins the open line or starts a new one, with widths
 * coming from the caller's advance callback. Lines are index ranges into the decoded code points,
 * so they hold only until the next Build.
 */
#include "engine/render/TextLayout.h"

#include <linebreak.h>

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A no-break space is not among these, so it keeps its width at a wrap.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Punctuation that a CJK font draws an em wide.
bool IsClosingPunctuation(char32_t c) {
  constexpr char32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F,
                                   0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F, 0x3011,
                                   0x201D, 0x2019, 0x300B, 0x3009, 0xFF5E, 0x2026};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

}  // namespace

// The closing marks add only U+2019, U+201D and U+2026 here; the others already lie inside the
// ranges.
bool TextLayout::IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || IsClosingPunctuation(c);
}

void TextLayout::DecodeUtf8(std::string_view utf8, std::vector<char32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char lead = s[i];
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead >> 5) == 0x6) {
      length = 2;
      c = lead & 0x1F;
    } else if ((lead >> 4) == 0xE) {
      length = 3;
      c = lead & 0x0F;
    } else if ((lead >> 3) == 0x1E) {
      length = 4;
      c = lead & 0x07;
    }
    // The bound is checked first, so a sequence cut off by the end of the text reads no byte past
    // it.
    bool valid = length > 0 && i + length <= n;
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (s[i + k] >> 6) == 0x2;
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    constexpr char32_t kMinOf[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example C0 80 decodes to 0, below the two-byte minimum 0x80, and is rejected.
    if (valid && (c < kMinOf[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) {
      out.push_back(kReplacement);
      // Skipping a single byte lets decoding resume inside the broken sequence: E4 41 gives
      // U+FFFD, then 'A'.
      ++i;
      continue;
    }
    if (c != U'\r') out.push_back(c);
    i += length;
  }
}

float TextLayout::RunWidth(std::size_t begin, std::size_t end, const Advance& advance) const {
  float width = 0.0f;
  for (std::size_t k = begin; k < end; ++k) {
    width += advance(k == begin ? 0 : _codepoints[k - 1], _codepoints[k]);
  }
  return width;
}

std::size_t TextLayout::UnitEnd(std::size_t begin) const {
  // A unit runs to the next break opportunity (after its trailing spaces), or to a '\n'.
  std::size_t end = begin;
  while (end < _codepoints.size() && _codepoints[end] != U'\n') {
    // The index moves on before the test, so the code point that carries the break stays in this
    // unit.
    if (_breaks[end++] != LINEBREAK_NOBREAK) break;
  }
  return end;
}

void TextLayout::AddLine(std::size_t begin, std::size_t end, const Advance& advance) {
  _lines.push_back({begin, end, RunWidth(begin, end, advance)});
}

void TextLayout::Build(std::string_view utf8, float maxWidth, const Advance& advance) {
  DecodeUtf8(utf8, _codepoints);
  _lines.clear();
  const std::size_t n = _codepoints.size();
  // An empty text has no lines, while a lone '\n' gives two empty ones.
  if (n == 0) return;
  static_assert(sizeof(char32_t) == sizeof(utf32_t));
  static const bool initialised = (init_linebreak(), true);
  (void)initialised;
  _breaks.resize(n);
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(_codepoints.data()), n, nullptr,
                       _breaks.data());
  const bool wrap = maxWidth > 0.0f;
  std::size_t lineBegin = 0;
  float widthToUnit = 0.0f;  // pixels of [lineBegin, unit)
  for (std::size_t unit = 0; unit < n;) {
    if (_codepoints[unit] == U'\n') {
      // The '\n' itself belongs to neither line.
      AddLine(lineBegin, unit, advance);
      lineBegin = ++unit;
      widthToUnit = 0.0f;
      continue;
    }
    const std::size_t unitEnd = UnitEnd(unit);
    // Trailing spaces never make a line too wide: a wrap drops them.
    std::size_t contentEnd = unitEnd;
    while (contentEnd > unit && IsSpace(_codepoints[contentEnd - 1])) --contentEnd;
    for (std::size_t k = unit; k < contentEnd; ++k) {
      widthToUnit += advance(k == lineBegin ? 0 : _codepoints[k - 1], _codepoints[k]);
    }
    if (wrap && contentEnd > unit && widthToUnit > maxWidth) {
      // With 10-pixel advances and a limit of 50, "aaa bbb" reaches 70 at the second unit: line
      // [0, 3) is closed at 30 and the next begins at 4.
      if (unit > lineBegin) {
        // The unit goes to a new line; the spaces before it end the old one.
        std::size_t end = unit;
        while (end > lineBegin && IsSpace(_codepoints[end - 1])) --end;
        AddLine(lineBegin, end, advance);
        lineBegin = unit;
        // Measured afresh, because the first character no longer has a predecessor to kern
        // against.
        widthToUnit = RunWidth(unit, contentEnd, advance);
      }
      if (widthToUnit > maxWidth) {
        // Alone too wide: break it between characters, at least one per line.
        widthToUnit = 0.0f;
        // The unit starts the line here, so counting restarts at zero. Seven 10-pixel characters
        // at a limit of 25 give three lines of two; the seventh stays on the open line, where the
        // next unit may follow it.
        for (std::size_t k = unit; k < contentEnd; ++k) {
          const float step = advance(k == lineBegin ? 0 : _codepoints[k - 1], _codepoints[k]);
          if (k > lineBegin && widthToUnit + step > maxWidth) {
            AddLine(lineBegin, k, advance);
            lineBegin = k;
            widthToUnit = advance(0, _codepoints[k]);
          } else {
            widthToUnit += step;
          }
        }
      }
    }
    // Counted only after the width test, since the next unit stands behind these spaces if it
    // stays on this line.
    for (std::size_t k = contentEnd; k < unitEnd; ++k) {
      widthToUnit += advance(k == lineBegin ? 0 : _codepoints[k - 1], _codepoints[k]);
    }
    unit = unitEnd;
  }
  // Closes the open line, which is empty after a final '\n'. Spaces ending the text keep their
  // width.
  AddLine(lineBegin, n, advance);
}

float TextLayout::Width() const {
  float width = 0.0f;
  for (const Line& line : _lines) width = std::max(width, line.width);
  return width;
}

}  // namespace engine
