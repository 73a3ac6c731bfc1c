#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// Lines of a text without a render device to measure with (a run that draws nothing): a
// Chinese character an em wide, anything else half of one.
glm::vec2 Estimate(std::string_view text, float size, float maxWidth, float lineSpacing) {
  TextLayout layout;
  layout.Build(text, maxWidth,
               [size](char32_t, char32_t c) { return TextLayout::IsCjk(c) ? size : size * 0.5f; });
  const float lines = static_cast<float>(layout.Lines().size());
  if (lines == 0.0f) return {0.0f, 0.0f};
  const float lineHeight = size * 1.2f;
  return {layout.Width(), (lines - 1.0f) * lineHeight * lineSpacing + lineHeight};
}

glm::vec2 MeasureBlock(std::string_view text, float size, float maxWidth, float lineSpacing) {
  if (text.empty()) return {0.0f, 0.0f};
  RenderDevice* device = RenderSystem::Device();
  if (!device) return Estimate(text, size, maxWidth, lineSpacing);
  TextStyle style;
  style.size = size;
  style.maxWidth = maxWidth;
  style.lineSpacing = lineSpacing;
  return device->Fonts().Measure(text, style);
}

}  // namespace

void Text::Describe(TypeBuilder<Text>& t) {
  DescribeGraphic(t);
  t.Field("text", &Text::_text)
      .Setter<float>("fontSize", static_cast<void (Text::*)(float)>(&Text::fontSize))
      .Field("alignment", &Text::_alignment)
      .Field("wrap", &Text::_wrap)
      .Field("lineSpacing", &Text::_lineSpacing);
}

void Text::fontSize(float v) {
  if (v > 0.0f && std::isfinite(v)) _fontSize = v;
}

float Text::preferredWidth() const { return MeasureBlock(_text, _fontSize, 0.0f, _lineSpacing).x; }

float Text::preferredHeight() const {
  const RectTransform* rect = rectTransform();
  const float width = _wrap && rect ? rect->rect().width : 0.0f;
  return MeasureBlock(_text, _fontSize, std::max(width, 0.0f), _lineSpacing).y;
}

void Text::Emit(UiDrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (!rect || _text.empty()) return;
  const Rect area = rect->rect();
  const glm::mat4 m = node()->drawnToWorld();
  // Screen pixels per local unit along y: the text grows with the node and the canvas.
  const float pixelsPerUnit = glm::length(glm::vec2(m[1])) * context.camera.PixelsPerUnit();
  TextStyle style;
  style.size = _fontSize * pixelsPerUnit;
  style.color = drawnColor();
  if (style.size < 1.0f || style.color.a <= 0.0f) return;
  style.lineSpacing = _lineSpacing;
  style.alignX = HorizontalAlignOf(_alignment);
  style.alignY = VerticalAlignOf(_alignment);

  // Texts are drawn unturned: the rectangle's screen bounds place them.
  const auto screen = [&](float x, float y) {
    return glm::vec2(context.camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f))));
  };
  const glm::vec2 a = screen(area.x, area.y);
  const glm::vec2 b = screen(area.Right(), area.Top());
  const glm::vec2 lo = glm::min(a, b);
  const glm::vec2 hi = glm::max(a, b);
  // Half a pixel of slack: a line measured to fit exactly must not wrap on rounding.
  if (_wrap) style.maxWidth = std::max(hi.x - lo.x, 0.0f) + 0.5f;

  glm::vec2 anchor{lo.x, hi.y};
  if (style.alignX == HorizontalAlign::center) anchor.x = (lo.x + hi.x) * 0.5f;
  if (style.alignX == HorizontalAlign::right) anchor.x = hi.x;
  if (style.alignY == VerticalAlign::middle) anchor.y = (lo.y + hi.y) * 0.5f;
  if (style.alignY == VerticalAlign::bottom) anchor.y = lo.y;
  context.list.AddText(context.key, _text, anchor, style);
}

}  // namespace engine
