/*
 * Flattens a canvas's tree into a list in drawing order, a parent before its children. Clips are
 * kept as a chain of parent indices, which InsideClip follows outward. Build empties both lists
 * first, so a clip index holds only until the next Build.
 */
#include "engine/ui/CanvasElements.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {

void CanvasElements::Build(Node* root) {
  _elements.clear();
  _clips.clear();
  if (root && root->alive() && root->activeInHierarchy()) Walk(root, -1);
}

void CanvasElements::Walk(Node* node, int clip) {
  RectTransform* rect = node->GetComponent<RectTransform>();
  if (rect) _elements.push_back({node, rect, clip});
  int inner = clip;
  if (const ScrollList* list = node->GetComponent<ScrollList>();
      rect && list && list->isActiveAndEnabled() && list->clip()) {
    // The list's own element was pushed above with the outer clip, so this one binds only its
    // descendants.
    _clips.push_back({rect, clip});
    inner = static_cast<int>(_clips.size()) - 1;
  }
  for (const auto& child : node->children()) {
    if (child->alive() && child->activeSelf()) Walk(child.get(), inner);
  }
}

bool CanvasElements::InsideClip(int clip, glm::vec3 world) const {
  for (int c = clip; c >= 0; c = _clips[static_cast<std::size_t>(c)].parent) {
    if (!_clips[static_cast<std::size_t>(c)].rect->ContainsWorldPoint(world)) return false;
  }
  return true;
}

}  // namespace engine
