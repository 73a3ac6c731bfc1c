/*
 * Shows a value by adjusting a fill and a handle that belong to other nodes. Each setter stores
 * its input and calls Refresh, which derives axis and sense from the direction and writes to
 * whichever of the two exist, so the order of the setters does not matter.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Setter<float>("value", static_cast<void (Slider::*)(float)>(&Slider::value))
      .Field("direction", &Slider::_direction)
      .Field("fillRect", &Slider::_fillRect)
      .Field("handleRect", &Slider::_handleRect);
}

void Slider::value(float v) {
  _value = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  Refresh();
}

void Slider::direction(SliderDirection v) {
  _direction = v;
  Refresh();
}

void Slider::fillRect(RectTransform* v) {
  _fillRect = v;
  Refresh();
}

Image* Slider::fillImage() const {
  RectTransform* fill = _fillRect.get();
  return fill ? fill->node()->GetComponent<Image>() : nullptr;
}

void Slider::handleRect(RectTransform* v) {
  _handleRect = v;
  Refresh();
}

// Describe binds the direction and both rectangles as fields, not through their setters, so what
// was loaded is applied here.
void Slider::Awake() { Refresh(); }

void Slider::Refresh() {
  const bool vertical =
      _direction == SliderDirection::bottomToTop || _direction == SliderDirection::topToBottom;
  const bool reversed =
      _direction == SliderDirection::rightToLeft || _direction == SliderDirection::topToBottom;
  const int axis = vertical ? 1 : 0;
  Image* image = fillImage();
  if (image && image->type() == ImageType::filled) {
    image->fillAmount(_value);
    image->fillOrigin(reversed ? FillOrigin::end : FillOrigin::start);
    image->fillMethod(vertical ? FillMethod::vertical : FillMethod::horizontal);
  } else if (RectTransform* fill = _fillRect.get()) {
    glm::vec2 lo = fill->anchorMin();
    glm::vec2 hi = fill->anchorMax();
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The other axis keeps its anchors.
    lo[axis] = reversed ? 1.0f - _value : 0.0f;
    hi[axis] = reversed ? 1.0f : _value;
    fill->anchorMin(lo);
    fill->anchorMax(hi);
  }
  if (RectTransform* handle = _handleRect.get()) {
    const float at = reversed ? 1.0f - _value : _value;
    glm::vec2 lo = handle->anchorMin();
    glm::vec2 hi = handle->anchorMax();
    // Equal anchors span nothing, so the handle's length along this axis is its size delta,
    // whatever the value.
    lo[axis] = hi[axis] = at;
    handle->anchorMin(lo);
    handle->anchorMax(hi);
  }
}

}  // namespace engine
