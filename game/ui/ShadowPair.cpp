/*
 * Finds the shadow and label texts once, then writes both together.
 */
#include "game/ui/ShadowPair.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace game {

template <typename T>
bool ShadowPair<T>::Bind(const engine::Component& owner) {
  // The pair counts as bound even when the children turn out to be missing, so children added
  // later are not picked up.
  if (_bound) return false;
  _bound = true;
  engine::Node* n = owner.node();
  if (!n || n->childCount() < 2) return true;
  _shadow = n->GetChild(0)->GetComponent<T>();
  _label = n->GetChild(1)->GetComponent<T>();
  return true;
}

template <typename T>
std::string ShadowPair<T>::text() const {
  T* label = _label.get();
  return label ? label->text() : std::string();
}

template <typename T>
void ShadowPair<T>::text(std::string value, glm::vec2 offset) {
  T* label = _label.get();
  if (T* shadow = _shadow.get()) {
    // The shadow gets a copy, because the value is moved into the label last.
    shadow->text(value);
    if (label) {
      glm::vec3 at = label->node()->localPosition();
      shadow->node()->localPosition(glm::vec3(at.x + offset.x, at.y + offset.y, 0));
    }
  }
  if (label) label->text(std::move(value));
}

// The template bodies are only in this file, so other files link to these two instantiations.
template class ShadowPair<engine::Text>;
template class ShadowPair<engine::TextMesh>;

}  // namespace game
