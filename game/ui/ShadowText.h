#pragma once
// Placeholder until the shared widget lands: a UI text with a drop shadow, two child texts
// (child 0 the shadow, child 1 the label) kept equal, the shadow shifted by a shared offset.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace game {

class ShadowText : public engine::Component {
 public:
  static inline glm::vec2 shadowOffset{3.0f, -3.0f};

  std::string text() const;
  void text(const std::string& value);
  engine::Color color() const;
  void color(engine::Color value);

  void Awake() override;

 private:
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Text> _shadow;
};

}  // namespace game
