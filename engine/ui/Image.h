#pragma once
// A UI picture filling its RectTransform: a sprite tinted by the graphic's colour, drawn
//   simple: stretched over the rectangle (or fitted inside it, aspect kept);
//   sliced: 9-slice, the border (sprite pixels: left, bottom, right, top; from the sprite's
//           .json "border" unless the image sets its own) kept at its size, the rest stretched;
//   filled: only the part fillAmount (0..1) of the way across, horizontally or vertically,
//           from the start (left, bottom) or the end — a progress bar.
// Without a sprite it fills its rectangle with its colour. Its template field for the kind is
// "imageType" ("type" names the component). It shares the sprite with the
// resource cache and owns the pieces it cuts from it.
#include <array>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/EnumName.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

VT_ENUM(ImageType, int32_t, simple, sliced, filled)
VT_ENUM(FillMethod, int32_t, horizontal, vertical)
VT_ENUM(FillOrigin, int32_t, start, end)

class Image : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
  void sprite(std::shared_ptr<const Sprite> v);
  ImageType type() const { return _type; }
  void type(ImageType v) { _type = v; }
  FillMethod fillMethod() const { return _fillMethod; }
  void fillMethod(FillMethod v) { _fillMethod = v; }
  FillOrigin fillOrigin() const { return _fillOrigin; }
  void fillOrigin(FillOrigin v) { _fillOrigin = v; }
  float fillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void fillAmount(float v);
  bool preserveAspect() const { return _preserveAspect; }
  void preserveAspect(bool v) { _preserveAspect = v; }
  // The 9-slice border in sprite pixels (left, bottom, right, top): the image's own when set
  // (any component 0 or more), else the sprite's.
  glm::vec4 border() const;
  void border(glm::vec4 v) { _border = v; }

  void Emit(UiDrawContext& context) override;

  static void Describe(TypeBuilder<Image>& t);

 private:
  struct Piece {
    const Sprite* sprite = nullptr;
    glm::vec2 offset{0.0f};  // lower-left corner in the node's local units
    glm::vec2 size{0.0f};
  };
  void EmitPiece(UiDrawContext& context, const glm::mat4& localToWorld, const Piece& piece,
                 float textureScale = 0.0f) const;
  // The sliced or filled pieces' sprites, cut again only when what they come from changed.
  void CutPieces(const std::shared_ptr<const Sprite>& source, glm::vec4 border);

  std::shared_ptr<const Sprite> _sprite;
  ImageType _type = ImageType::simple;
  FillMethod _fillMethod = FillMethod::horizontal;
  FillOrigin _fillOrigin = FillOrigin::start;
  float _fillAmount = 1.0f;
  bool _preserveAspect = false;
  glm::vec4 _border{-1.0f};

  std::array<Sprite, 9> _pieces;
  std::shared_ptr<const Sprite> _cutFrom;
  ImageType _cutType = ImageType::simple;
  glm::vec4 _cutBorder{0.0f};
  float _cutFill = -1.0f;
  FillMethod _cutMethod = FillMethod::horizontal;
  FillOrigin _cutOrigin = FillOrigin::start;
};

}  // namespace engine
