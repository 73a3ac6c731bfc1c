#pragma once
// A UI text with a drop shadow: the text widget on child 0 is the shadow (drawn below, at a
// fifth of its own opacity), the one on child 1 the label (drawn on top). Both always show
// the same text, and each change puts the shadow the settings' shadowOffset (in the label's
// local units) away from the label. A node
// with fewer than two children shows nothing. It owns neither text; they are its children's.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/ui/ShadowPair.h"

namespace engine {
class Text;
}

namespace game {

class ShadowText : public engine::Component {
 public:
  // The label's text; empty without a label.
  std::string text() const;
  void text(std::string value);
  // The label's colour (opaque white without a label); the shadow keeps its own.
  engine::Color color() const;
  void color(engine::Color value);

  void Awake() override;

 private:
  // Takes the children's texts once: on creation, or at the first use when the node was
  // inactive until then.
  void Bind() const;

  mutable ShadowPair<engine::Text> _pair;
};

}  // namespace game
