#pragma once
// A value from 0 to 1 shown as a fill: when the fill rectangle's image is of the filled kind it
// takes the value as its fill amount, otherwise the fill rectangle's anchors span that
// fraction of its parent along the direction (stretching from the start); an optional handle
// sits at that point. A display for
// progress: it does not take presses. It owns nothing; the fill and handle are nodes of its
// template.
#include "engine/core/EnumName.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Image;
class RectTransform;

VT_ENUM(SliderDirection, int32_t, leftToRight, rightToLeft, bottomToTop, topToBottom)

class Slider : public Component {
 public:
  float value() const { return _value; }
  // Clamped to 0..1 (NaN reads 0); the fill follows at once.
  void value(float v);
  SliderDirection direction() const { return _direction; }
  void direction(SliderDirection v);
  RectTransform* fillRect() const { return _fillRect.get(); }
  void fillRect(RectTransform* v);
  // The image on the fill rectangle's node; null when there is none.
  Image* fillImage() const;
  RectTransform* handleRect() const { return _handleRect.get(); }
  void handleRect(RectTransform* v);

  void Awake() override;

  static void Describe(TypeBuilder<Slider>& t);

 private:
  void Refresh();

  float _value = 0.0f;
  SliderDirection _direction = SliderDirection::leftToRight;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
};

}  // namespace engine
