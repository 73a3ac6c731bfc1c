#pragma once
// A UTF-8 text drawn in the world at its node (world text, as opposed to UI text): a font
// size in world units (the em, scaled by the node's scale), a colour, and an anchor that
// places the text block about the node's position and aligns its lines. It is drawn through
// the render device's font cache, whose glyph atlas renders each character once, so a text
// that changes every frame makes no texture. The node's rotation is not applied.
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/EnumName.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"

namespace engine {

// Which point of the text block sits on the node; the horizontal part also aligns the lines.
VT_ENUM(TextAnchor, int32_t, upperLeft, upperCenter, upperRight, middleLeft, middleCenter,
        middleRight, lowerLeft, lowerCenter, lowerRight)

// How the lines of a text anchored so are aligned, and where its block sits on the anchor
// point (world texts, UI texts and grid rows read anchors the same way).
HorizontalAlign HorizontalAlignOf(TextAnchor anchor);
VerticalAlign VerticalAlignOf(TextAnchor anchor);

class TextMesh : public Renderer {
 public:
  const std::string& text() const { return _text; }
  void text(std::string v) { _text = std::move(v); }
  // World units of the font's em before the node's scale.
  float fontSize() const { return _fontSize; }
  void fontSize(float v) { _fontSize = v; }
  Color color() const { return _color; }
  void color(Color v) { _color = v; }
  TextAnchor anchor() const { return _anchor; }
  void anchor(TextAnchor v) { _anchor = v; }
  // Multiple of the font's line height.
  float lineSpacing() const { return _lineSpacing; }
  void lineSpacing(float v) { _lineSpacing = v; }
  // World units before the node's scale; above 0, lines wrap to fit.
  float maxWidth() const { return _maxWidth; }
  void maxWidth(float v) { _maxWidth = v; }

  // How the text is drawn for a camera of `pixelsPerUnit` at the node's current scale.
  TextStyle StyleFor(float pixelsPerUnit) const;

  void Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) override;

  static void Describe(TypeBuilder<TextMesh>& t);

 private:
  std::string _text;
  float _fontSize = 0.32f;
  Color _color;
  TextAnchor _anchor = TextAnchor::middleCenter;
  float _lineSpacing = 1.0f;
  float _maxWidth = 0.0f;
};

}  // namespace engine
