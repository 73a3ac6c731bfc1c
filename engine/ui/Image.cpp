/*
 * Draws a UI picture stretched, 9-sliced or partly filled. Emit picks the sprite and the kind of
 * drawing, has CutPieces refresh the cached sub-sprites when the kind needs them, works out where
 * each piece lies in the node's rectangle, and passes it to EmitPiece, which adds it to the draw
 * list. Source pieces are measured in sprite pixels and their targets in canvas units, so the two
 * are computed apart but must split the picture the same way.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/Vec4Codec.h"

namespace engine {

namespace {

// What an image without a sprite draws: a white square, tinted by the colour.
const std::shared_ptr<const Sprite>& WhiteSprite() {
  // Built on first use, then shared by every image that has no sprite to draw.
  static const std::shared_ptr<const Sprite> white = [] {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    return std::make_shared<const Sprite>(
        SpriteImage::FromPixels({4, 4}, std::move(rgba), "white"));
  }();
  return white;
}

// Border edges that together are wider than the span shrink in proportion.
glm::vec2 FitEdges(float first, float second, float span) {
  // Edges of 30 and 50 in a span of 40 become 15 and 25, so they meet without overlapping.
  const float sum = first + second;
  if (sum <= span || sum <= 0.0f) return {first, second};
  return glm::vec2(first, second) * (span / sum);
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& t) {
  DescribeGraphic(t);
  t.Field("sprite", &Image::_sprite)
      .Field("imageType", &Image::_type)
      .Field("fillMethod", &Image::_fillMethod)
      .Field("fillOrigin", &Image::_fillOrigin)
      .Setter<float>("fillAmount", static_cast<void (Image::*)(float)>(&Image::fillAmount))
      .Field("preserveAspect", &Image::_preserveAspect)
      .Field("border", &Image::_border);
}

void Image::sprite(std::shared_ptr<const Sprite> v) {
  _sprite = std::move(v);
  // Pieces of the old picture would keep it loaded after the resources let it go.
  if (_cutFrom && _cutFrom != _sprite) {
    // With _cutFrom cleared, the next CutPieces finds no match and cuts afresh.
    _cutFrom.reset();
    _pieces = {};
  }
}

void Image::fillAmount(float v) {
  // Clamping would let a NaN through, so a value that is not finite counts as 0.
  _fillAmount = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

glm::vec4 Image::border() const {
  // All four components must be 0 or more for the image's own border to count; the default of -1
  // falls through to the sprite's.
  if (glm::all(glm::greaterThanEqual(_border, glm::vec4(0.0f)))) return _border;
  return _sprite ? _sprite->Border() : glm::vec4(0.0f);
}

void Image::CutPieces(const std::shared_ptr<const Sprite>& source, glm::vec4 edge) {
  // The setters for type, border and fill do not drop the pieces, so whatever a cut depends on has
  // to be compared here.
  if (_cutFrom == source && _cutType == _type && _cutBorder == edge && _cutFill == _fillAmount &&
      _cutMethod == _fillMethod && _cutOrigin == _fillOrigin) {
    return;
  }
  _cutFrom = source;
  _cutType = _type;
  _cutBorder = edge;
  _cutFill = _fillAmount;
  _cutMethod = _fillMethod;
  _cutOrigin = _fillOrigin;
  const Rect& whole = source->PixelRect();
  const auto cut = [&](float x, float y, float width, float height) {
    return Sprite(source->Image(), Rect{whole.x + x, whole.y + y, width, height},
                  source->PixelsPerUnit(), {0.0f, 0.0f}, source->Name());
  };
  if (_type == ImageType::sliced) {
    const glm::vec2 lr = FitEdges(edge.x, edge.z, whole.width);
    const glm::vec2 bt = FitEdges(edge.y, edge.w, whole.height);
    // A width of 100 with edges 20 and 30 is cut at 0, 20, 70 and 100. Rows count from the bottom,
    // so piece 0 is the lower left corner, 2 the lower right and 6 the upper left.
    const float xs[4] = {0.0f, lr.x, whole.width - lr.y, whole.width};
    const float ys[4] = {0.0f, bt.x, whole.height - bt.y, whole.height};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        _pieces[static_cast<std::size_t>(row * 3 + column)] =
            cut(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
      }
    }
  } else if (_type == ImageType::filled) {
    const bool fromEnd = _fillOrigin == FillOrigin::end;
    if (_fillMethod == FillMethod::horizontal) {
      const float w = whole.width * _fillAmount;
      // A fill of 0.25 on 200 pixels keeps 50 of them, starting at 150 when filled from the end.
      _pieces[0] = cut(fromEnd ? whole.width - w : 0.0f, 0.0f, w, whole.height);
    } else {
      const float h = whole.height * _fillAmount;
      _pieces[0] = cut(0.0f, fromEnd ? whole.height - h : 0.0f, whole.width, h);
    }
  }
}

void Image::Emit(UiDrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (!rect) return;
  const Rect area = rect->rect();
  // An empty rectangle draws nothing, and the aspect test below divides by its height.
  if (area.width <= 0.0f || area.height <= 0.0f) return;
  const glm::mat4 localToWorld = node()->drawnToWorld();
  const bool hasSprite = _sprite && !_sprite->Empty();
  const std::shared_ptr<const Sprite>& source = hasSprite ? _sprite : WhiteSprite();
  const glm::vec4 edge = hasSprite ? border() : glm::vec4(0.0f);
  const glm::vec2 origin{area.x, area.y};
  const glm::vec2 span{area.width, area.height};

  ImageType type = _type;
  // Without a border there are no corners to keep, so one stretched sprite does. The white square
  // comes this way too, as its edge is zero.
  if (type == ImageType::sliced && edge == glm::vec4(0.0f)) type = ImageType::simple;
  if (type != ImageType::simple) CutPieces(source, edge);

  if (type == ImageType::simple) {
    Piece piece{source.get(), origin, span};
    if (_preserveAspect && hasSprite) {
      const Rect& pixels = source->PixelRect();
      const float aspect = pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
      glm::vec2 fitted = span;
      // A square sprite in 200 x 100 is fitted to 100 x 100; the 100 units left over are shared
      // out by the pivot, so 0.5 centres it.
      if (span.x / span.y > aspect) {
        fitted.x = span.y * aspect;
      } else {
        fitted.y = span.x / aspect;
      }
      piece.offset = origin + (span - fitted) * rect->pivot();
      piece.size = fitted;
    }
    EmitPiece(context, localToWorld, piece);
  } else if (type == ImageType::sliced) {
    // Canvas units per sprite pixel.
    const float unit = context.referencePixelsPerUnit / source->PixelsPerUnit();
    // Corner sizes come from the cut pieces, whose edges were already fitted to the sprite. At 100
    // reference pixels per unit and a sprite of 50, a 20 pixel edge takes 40 canvas units, less if
    // both edges overfill the span.
    const glm::vec2 lr =
        FitEdges(_pieces[0].PixelRect().width * unit, _pieces[2].PixelRect().width * unit, span.x);
    const glm::vec2 bt = FitEdges(_pieces[0].PixelRect().height * unit,
                                  _pieces[6].PixelRect().height * unit, span.y);
    const float xs[4] = {0.0f, lr.x, span.x - lr.y, span.x};
    const float ys[4] = {0.0f, bt.x, span.y - bt.y, span.y};
    // All nine pieces come from one texture, at the corners' scale: stretched pieces would
    // otherwise ask for the picture rasterised as large as they are stretched.
    const float pixelsPerLocal =
        glm::length(glm::vec2(localToWorld[0])) * context.camera.PixelsPerUnit();
    // The floor keeps the scale above 0, which is what EmitPiece passes on when no scale is given.
    const float textureScale = std::max(unit * pixelsPerLocal, 1.0f / 64.0f);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const glm::vec2 size{xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
        // A side without a border, or a middle squeezed out by its edges, leaves pieces of no
        // size.
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        EmitPiece(context, localToWorld,
                  {&_pieces[static_cast<std::size_t>(row * 3 + column)],
                   origin + glm::vec2(xs[column], ys[row]), size},
                  textureScale);
      }
    }
  } else if (_fillAmount > 0.0f) {
    // The rectangle is cut by the same share and from the same end as the sprite in CutPieces, so
    // the picture is uncovered rather than squeezed.
    const bool fromEnd = _fillOrigin == FillOrigin::end;
    glm::vec2 offset = origin;
    glm::vec2 size = span;
    if (_fillMethod == FillMethod::horizontal) {
      size.x *= _fillAmount;
      if (fromEnd) offset.x += span.x - size.x;
    } else {
      size.y *= _fillAmount;
      if (fromEnd) offset.y += span.y - size.y;
    }
    EmitPiece(context, localToWorld, {&_pieces[0], offset, size});
  }
}

void Image::EmitPiece(UiDrawContext& context, const glm::mat4& localToWorld, const Piece& piece,
                      float textureScale) const {
  // The draw is placed by the sprite's pivot, not its corner: an offset of 10, a width of 40 and a
  // pivot of 0.5 give 30.
  const glm::vec2 at = piece.offset + piece.sprite->Pivot() * piece.size;
  SpriteDraw draw =
      context.camera.ToScreen(glm::translate(localToWorld, glm::vec3(at, 0.0f)), piece.size);
  draw.color = drawnColor();
  draw.textureScale = textureScale;
  if (draw.color.a <= 0.0f) return;
  context.list.AddSprite(context.key, *piece.sprite, draw);
}

}  // namespace engine
