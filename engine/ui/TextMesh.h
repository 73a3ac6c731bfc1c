#pragma once
// A text in the world (a number over the stage), drawn by the cameras like a sprite, in its
// sorting layer and order: UTF-8 on the shared glyph cache, its block anchored at the node's
// position by one of nine anchors, lines aligned the same way, never wrapped. Its size is in
// design pixels at 100 per world unit, times the character size and the node's scale; it is
// drawn unturned. It owns its string, which the frame's draw list reads until drawn.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  const std::string& text() const { return _text; }
  void text(std::string v) { _text = std::move(v); }
  float fontSize() const { return _fontSize; }
  // Sizes of 0 or less are refused.
  void fontSize(float v);
  float characterSize() const { return _characterSize; }
  void characterSize(float v) { _characterSize = v; }
  TextAnchor anchor() const { return _anchor; }
  void anchor(TextAnchor v) { _anchor = v; }
  Color color() const { return _color; }
  void color(Color v) { _color = v; }
  float lineSpacing() const { return _lineSpacing; }
  void lineSpacing(float v) { _lineSpacing = v; }

  void Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) override;

  static void Describe(TypeBuilder<TextMesh>& t);

 private:
  std::string _text;
  float _fontSize = 32.0f;
  float _characterSize = 1.0f;
  TextAnchor _anchor = TextAnchor::middleCenter;
  Color _color;
  float _lineSpacing = 1.0f;
};

}  // namespace engine
