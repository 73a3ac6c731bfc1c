#pragma once
// Base of the UI elements that draw (Image, Text): a colour, whether it takes pointer presses
// (raycastTarget: it is hit-tested and hides what lies under it from the pointer), and the
// tint a Button lays over it for its state. It draws inside its node's RectTransform when the
// canvas above it collects the frame.
#include "engine/core/Color.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Component {
 public:
  Color color() const { return _color; }
  void color(Color v) { _color = v; }
  bool raycastTarget() const { return _raycastTarget; }
  void raycastTarget(bool v) { _raycastTarget = v; }
  // Multiplies the colour when drawn; a Button's state colour. White: none.
  Color tint() const { return _tint; }
  void tint(Color v) { _tint = v; }
  // The colour drawn: colour times tint.
  Color drawnColor() const;

  RectTransform* rectTransform() const;

  // Adds this frame's items. Called by the canvas for an enabled graphic on an active node.
  virtual void Emit(UiDrawContext& context) = 0;

  void Awake() override;

  template <typename T>
  static void DescribeGraphic(TypeBuilder<T>& t) {
    t.template Field<Color>("color", &Graphic::_color)
        .template Field<bool>("raycastTarget", &Graphic::_raycastTarget);
  }

 private:
  Color _color;
  Color _tint;
  bool _raycastTarget = true;
};

}  // namespace engine
