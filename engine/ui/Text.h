#pragma once
// A UI text inside its RectTransform, on the render device's shared glyph cache: UTF-8 (Latin
// and Chinese from one font), a font size in canvas units, a colour, one of nine alignments
// in the rectangle, wrapped to the rectangle's width (words, or between any two Chinese
// characters) unless wrapping is off. Lines that do not fit the height still draw. It owns
// its string, which the frame's draw list reads until drawn.
#include <string>
#include <string_view>

#include "engine/render/TextMesh.h"  // TextAnchor, shared with world text
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  const std::string& text() const { return _text; }
  void text(std::string v) { _text = std::move(v); }
  float fontSize() const { return _fontSize; }
  // Sizes of 0 or less are refused.
  void fontSize(float v);
  TextAnchor alignment() const { return _alignment; }
  void alignment(TextAnchor v) { _alignment = v; }
  bool wrap() const { return _wrap; }
  void wrap(bool v) { _wrap = v; }
  float lineSpacing() const { return _lineSpacing; }
  void lineSpacing(float v) { _lineSpacing = v; }

  // Width the text takes unwrapped (its widest line), in the node's local units: what a strip
  // must move to bring the whole text across.
  float preferredWidth() const;
  // Height of all its lines at the rectangle's width (wrapped when wrapping is on).
  float preferredHeight() const;

  void Emit(UiDrawContext& context) override;

  static void Describe(TypeBuilder<Text>& t);

 private:
  std::string _text;
  float _fontSize = 32.0f;
  TextAnchor _alignment = TextAnchor::upperLeft;
  bool _wrap = true;
  float _lineSpacing = 1.0f;
};

}  // namespace engine
