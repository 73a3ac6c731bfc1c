/*
 * Draws a world text as one draw-list entry each time a camera collects it. The node's matrix
 * gives place and scale, the camera turns both into pixels, and empty, fully transparent or
 * sub-pixel texts add nothing.
 */
#include "engine/ui/TextMesh.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Design pixels per world unit, the unit of the font size.
constexpr float kDesignPixelsPerUnit = 100.0f;

}  // namespace

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  DescribeRenderer(t);
  t.Field("text", &TextMesh::_text)
      .Setter<float>("fontSize", static_cast<void (TextMesh::*)(float)>(&TextMesh::fontSize))
      .Field("characterSize", &TextMesh::_characterSize)
      .Field("anchor", &TextMesh::_anchor)
      .Field("color", &TextMesh::_color)
      .Field("lineSpacing", &TextMesh::_lineSpacing);
}

// Templates set the size through here too, because Describe binds this setter and not the field; a
// refused value leaves the former size.
void TextMesh::fontSize(float v) {
  if (v > 0.0f && std::isfinite(v)) _fontSize = v;
}

void TextMesh::Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) {
  if (_text.empty() || _color.a <= 0.0f) return;
  const glm::mat4 m = node()->localToWorld();
  TextStyle style;
  // With size 32, character size 1, an unscaled node and 100 camera pixels per unit: 32 / 100 * 1
  // * 1 * 100 = 32 pixels.
  style.size = _fontSize / kDesignPixelsPerUnit * _characterSize * glm::length(glm::vec2(m[1])) *
               camera.PixelsPerUnit();
  if (style.size < 1.0f) return;
  style.color = _color;
  style.lineSpacing = _lineSpacing;
  // Anchors run row by row from the upper left, as the style's alignments do.
  static_assert(static_cast<int>(TextAnchor::middleRight) == 5 &&
                static_cast<int>(HorizontalAlign::right) == 2 &&
                static_cast<int>(VerticalAlign::middle) == 1);
  // For middleRight, 5 % 3 = 2 is right and 5 / 3 = 1 is middle.
  const int anchor = static_cast<int>(_anchor);
  style.alignX = static_cast<HorizontalAlign>(anchor % 3);
  style.alignY = static_cast<VerticalAlign>(anchor / 3);
  list.AddText(key, _text, glm::vec2(camera.WorldToScreenPoint(glm::vec3(m[3]))), style);
}

}  // namespace engine
