/*
 * Adds colour and the settings' offset to the shared pair. Each public call binds first, so it
 * also works before Awake has run.
 */
#include "game/ui/ShadowText.h"

#include "engine/ui/Text.h"
#include "game/core/InForce.h"

namespace game {

void ShadowText::Awake() { Bind(); }

void ShadowText::Bind() const {
  // Only the first call gets past this, so a shadow colour set later is not overwritten.
  if (!_pair.Bind(*this)) return;
  if (engine::Text* shadow = _pair.shadow()) {
    engine::Color c = shadow->color();
    c.a = 0.2f;
    shadow->color(c);
  }
}

std::string ShadowText::text() const {
  Bind();
  return _pair.text();
}

void ShadowText::text(std::string value) {
  Bind();
  _pair.text(std::move(value), SettingInForce().shadowOffset);
}

engine::Color ShadowText::color() const {
  Bind();
  engine::Text* label = _pair.label();
  return label ? label->color() : engine::Color{};
}

void ShadowText::color(engine::Color value) {
  Bind();
  if (engine::Text* label = _pair.label()) label->color(value);
}

}  // namespace game
