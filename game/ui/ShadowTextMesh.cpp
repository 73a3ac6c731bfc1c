/*
 * Drives a label mesh and its shadow mesh as one world text. The children are looked up at Awake
 * or at the first text call, whichever is earlier, and each new text also places the shadow again.
 */
#include "game/ui/ShadowTextMesh.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/Node.h"

namespace game {

void ShadowTextMesh::Awake() { Bind(); }

void ShadowTextMesh::Bind() const {
  if (_bound) return;
  _bound = true;
  engine::Node* n = node();
  if (!n || n->childCount() < 2) return;
  _shadow = n->GetChild(0)->GetComponent<engine::TextMesh>();
  _label = n->GetChild(1)->GetComponent<engine::TextMesh>();
}

std::string ShadowTextMesh::text() const {
  Bind();
  engine::TextMesh* label = _label.get();
  return label ? label->text() : std::string();
}

void ShadowTextMesh::text(std::string value) {
  Bind();
  engine::TextMesh* label = _label.get();
  if (engine::TextMesh* shadow = _shadow.get()) {
    shadow->text(value);
    if (label) {
      glm::vec3 at = label->node()->localPosition();
      shadow->node()->localPosition(glm::vec3(at.x + shadowOffset.x, at.y + shadowOffset.y, 0));
    }
  }
  // Moved only here, after the shadow has been given the text, since a moved-from string has
  // unspecified content.
  if (label) label->text(std::move(value));
}

}  // namespace game
