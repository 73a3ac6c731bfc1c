/*
 * Turns a world text into a single draw list entry. Collect skips a text that would not show, has
 * StyleFor convert world units to pixels from the node's scale and the camera, then adds the text
 * at the node's projected position.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/render/OrthoCamera.h"
#include "engine/scene/Node.h"

namespace engine {

HorizontalAlign HorizontalAlignOf(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::upperLeft:
    case TextAnchor::middleLeft:
    case TextAnchor::lowerLeft:
      return HorizontalAlign::left;
    case TextAnchor::upperRight:
    case TextAnchor::middleRight:
    case TextAnchor::lowerRight:
      return HorizontalAlign::right;
    default:
      return HorizontalAlign::center;
  }
}

VerticalAlign VerticalAlignOf(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::upperLeft:
    case TextAnchor::upperCenter:
    case TextAnchor::upperRight:
      return VerticalAlign::top;
    case TextAnchor::lowerLeft:
    case TextAnchor::lowerCenter:
    case TextAnchor::lowerRight:
      return VerticalAlign::bottom;
    default:
      return VerticalAlign::middle;
  }
}

// Only the vertical scale counts, for the wrap width too, so stretching the node sideways widens
// neither letters nor lines. With a font size of 0.32, a y scale of -2 and 100 pixels per unit,
// the size is 64 pixels: the absolute value keeps a flipped node's text at a positive size.
TextStyle TextMesh::StyleFor(float pixelsPerUnit) const {
  const float scale = std::abs(node()->lossyScale().y);
  TextStyle style;
  style.size = _fontSize * scale * pixelsPerUnit;
  style.color = _color;
  style.alignX = HorizontalAlignOf(_anchor);
  style.alignY = VerticalAlignOf(_anchor);
  style.maxWidth = _maxWidth * scale * pixelsPerUnit;
  style.lineSpacing = _lineSpacing;
  return style;
}

void TextMesh::Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) {
  if (_text.empty() || _color.a <= 0.0f) return;
  const TextStyle style = StyleFor(camera.PixelsPerUnit());
  // Below half a pixel the text has no readable size (and a scale of 0 hides it).
  if (!(style.size >= 0.5f)) return;
  const glm::vec3 screen = camera.WorldToScreenPoint(node()->drawnPosition());
  list.AddText(key, _text, {screen.x, screen.y}, style);
}

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  DescribeRenderer(t);
  t.Field("text", &TextMesh::_text)
      .Field("fontSize", &TextMesh::_fontSize)
      .Field("color", &TextMesh::_color)
      .Field("anchor", &TextMesh::_anchor)
      .Field("lineSpacing", &TextMesh::_lineSpacing)
      .Field("maxWidth", &TextMesh::_maxWidth);
}

}  // namespace engine
