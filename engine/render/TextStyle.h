#pragma once
// How a text is drawn: size, colour, alignment about its anchor point, wrapping width.
#include "engine/core/Color.h"

namespace engine {

enum class HorizontalAlign { left, center, right };
enum class VerticalAlign { top, middle, bottom };

struct TextStyle {
  float size = 32.0f;     // pixels of the font's em, rounded to whole pixels (1..256)
  Color color = Color{};  // alpha blends
  HorizontalAlign alignX = HorizontalAlign::left;  // anchor at the block's left, centre, right;
                                                   // each line is aligned the same way
  VerticalAlign alignY = VerticalAlign::top;       // anchor at the block's top, middle, bottom
  float maxWidth = 0.0f;     // pixels; above 0, lines wrap to fit (words, or any CJK char)
  float lineSpacing = 1.0f;  // multiple of the font's line height
};

}  // namespace engine
