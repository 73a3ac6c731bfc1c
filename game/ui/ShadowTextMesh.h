#pragma once
// A world text with a drop shadow, as ShadowText is for the UI: the text mesh on child 0 is
// the shadow, the one on child 1 the label, kept equal in text, the shadow put the settings'
// stageShadowOffset (world units) away from the label at each change. Colours are left as the
// template sets them. A node with fewer than two children shows nothing. It owns neither text mesh.
#include <glm/vec2.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "game/ui/ShadowPair.h"

namespace engine {
class TextMesh;
}

namespace game {

class ShadowTextMesh : public engine::Component {
 public:
  // The label's text; empty without a label.
  std::string text() const;
  void text(std::string value);

  void Awake() override;

 private:
  // Takes the children's text meshes once: on creation, or at the first use when the node
  // was inactive until then.
  void Bind() const;

  mutable ShadowPair<engine::TextMesh> _pair;
};

}  // namespace game
