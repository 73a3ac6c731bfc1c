/*
 * Keeps a label and its shadow together behind one text interface. Each accessor binds the child
 * widgets first, so it also works before Awake; text goes to both, colour to the label alone.
 */
#include "game/ui/ShadowText.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace game {

void ShadowText::Awake() { Bind(); }

void ShadowText::Bind() const {
  if (_bound) return;
  // Set before the child check, so the lookup happens once even if it finds nothing; children
  // added later are not picked up.
  _bound = true;
  engine::Node* n = node();
  if (!n || n->childCount() < 2) return;
  _shadow = n->GetChild(0)->GetComponent<engine::Text>();
  _label = n->GetChild(1)->GetComponent<engine::Text>();
  if (engine::Text* shadow = _shadow.get()) {
    engine::Color c = shadow->color();
    c.a = 0.2f;
    shadow->color(c);
  }
}

std::string ShadowText::text() const {
  Bind();
  engine::Text* label = _label.get();
  return label ? label->text() : std::string();
}

void ShadowText::text(std::string value) {
  Bind();
  engine::Text* label = _label.get();
  if (engine::Text* shadow = _shadow.get()) {
    shadow->text(value);
    // From where the label is now, so a label that moved keeps its shadow.
    if (label) {
      // A label at (10, 20) with offset (3, -3) puts the shadow at (13, 17).
      glm::vec3 at = label->node()->localPosition();
      shadow->node()->localPosition(glm::vec3(at.x + shadowOffset.x, at.y + shadowOffset.y, 0));
    }
  }
  if (label) label->text(std::move(value));
}

engine::Color ShadowText::color() const {
  Bind();
  engine::Text* label = _label.get();
  return label ? label->color() : engine::Color{};
}

void ShadowText::color(engine::Color value) {
  Bind();
  if (engine::Text* label = _label.get()) label->color(value);
}

}  // namespace game
