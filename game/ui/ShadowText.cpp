#include "game/ui/ShadowText.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace game {

void ShadowText::Awake() {
  if (node()->childCount() < 2) return;
  _shadow = node()->GetChild(0)->GetComponent<engine::Text>();
  _label = node()->GetChild(1)->GetComponent<engine::Text>();
  if (_shadow) {
    engine::Color c = _shadow->color();
    c.a = 0.2f;
    _shadow->color(c);
  }
}

std::string ShadowText::text() const { return _label ? _label->text() : std::string(); }

void ShadowText::text(const std::string& value) {
  if (_shadow) {
    _shadow->text(value);
    if (_label) {
      const glm::vec3 at = _label->node()->localPosition();
      _shadow->node()->localPosition({at.x + shadowOffset.x, at.y + shadowOffset.y, 0.0f});
    }
  }
  if (_label) _label->text(value);
}

engine::Color ShadowText::color() const {
  return _label ? _label->color() : engine::Color{1, 1, 1, 1};
}

void ShadowText::color(engine::Color value) {
  if (_label) _label->color(value);
}

}  // namespace game
