#pragma once
// The two texts of a drop-shadowed text, shared by ShadowText (UI texts) and ShadowTextMesh
// (world text meshes): on the owner's child 0 the shadow, on child 1 the label, kept equal
// in text, the shadow put `offset` away from the label at each change. An owner with fewer
// than two children has neither. It owns neither text; they are the children's.
#include <glm/vec2.hpp>
#include <string>

#include "engine/scene/Object.h"

namespace engine {
class Component;
class Text;
class TextMesh;
}  // namespace engine

namespace game {

template <typename T>
class ShadowPair {
 public:
  // Takes the children's texts, once: true on that first call.
  bool Bind(const engine::Component& owner);
  T* label() const { return _label.get(); }
  T* shadow() const { return _shadow.get(); }

  // The label's text; empty without a label.
  std::string text() const;
  // From where the label is now, so a label that moved keeps its shadow.
  void text(std::string value, glm::vec2 offset);

 private:
  engine::Ref<T> _label;
  engine::Ref<T> _shadow;
  bool _bound = false;
};

extern template class ShadowPair<engine::Text>;
extern template class ShadowPair<engine::TextMesh>;

}  // namespace game
