#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawnColor() const {
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

RectTransform* Graphic::rectTransform() const {
  return node() ? node()->GetComponent<RectTransform>() : nullptr;
}

// A graphic always has a rectangle to draw in.
void Graphic::Awake() { node()->GetOrAddComponent<RectTransform>(); }

}  // namespace engine
