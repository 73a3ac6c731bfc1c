/*
 * Turns anchors, pivot, size delta and anchored position into a node's local x and y, and reads
 * moves made straight on the node back into the anchored position. A setter takes in such a move,
 * stores its value and lays out the subtree, or only marks it while the scene is in a batch,
 * leaving the work to LayoutPending. Layout runs from parent to child, because sizes and anchor
 * points come from the parent's rectangle. The last position written is kept, so that a foreign
 * move can be recognised.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GridLayout.h"

namespace engine {

namespace {

glm::vec2 Xy(glm::vec3 v) { return {v.x, v.y}; }

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  using R = RectTransform;
  t.Setter<glm::vec2>("anchorMin", static_cast<void (R::*)(glm::vec2)>(&R::anchorMin))
      .Setter<glm::vec2>("anchorMax", static_cast<void (R::*)(glm::vec2)>(&R::anchorMax))
      .Setter<glm::vec2>("pivot", static_cast<void (R::*)(glm::vec2)>(&R::pivot))
      .Setter<glm::vec2>("sizeDelta", static_cast<void (R::*)(glm::vec2)>(&R::sizeDelta))
      .Setter<glm::vec2>("anchoredPosition",
                         static_cast<void (R::*)(glm::vec2)>(&R::anchoredPosition));
}

void RectTransform::anchorMin(glm::vec2 v) {
  // A direct move is converted with the anchors and pivot in force when it was made, so it has to
  // be taken in before they change.
  Sync();
  _anchorMin = v;
  Relayout();
}

void RectTransform::anchorMax(glm::vec2 v) {
  Sync();
  _anchorMax = v;
  Relayout();
}

void RectTransform::pivot(glm::vec2 v) {
  Sync();
  _pivot = v;
  Relayout();
}

void RectTransform::sizeDelta(glm::vec2 v) {
  Sync();
  _sizeDelta = v;
  Relayout();
}

glm::vec2 RectTransform::anchoredPosition() const {
  Sync();
  return _anchoredPosition;
}

void RectTransform::anchoredPosition(glm::vec2 v) {
  Sync();
  _anchoredPosition = v;
  Relayout();
}

RectTransform* RectTransform::parentRect() const {
  Node* n = node();
  Node* parent = n ? n->parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Recurses upwards until a canvas root, or a node whose parent has no RectTransform and so counts
// as size zero. In a parent 800 wide, anchors from 0.25 to 0.75 and a size delta of -20 give 800 *
// 0.5 - 20 = 380.
glm::vec2 RectTransform::size() const {
  if (_drivenByCanvas) return _sizeDelta;
  const RectTransform* parent = parentRect();
  const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
  return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::rect() const {
  const glm::vec2 s = size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  Node* n = node();
  const glm::mat4 m = n ? n->localToWorld() : glm::mat4(1.0f);
  const auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {world(r.x, r.y), world(r.x, r.Top()), world(r.Right(), r.Top()), world(r.Right(), r.y)};
}

bool RectTransform::ContainsWorldPoint(glm::vec3 world) const {
  Node* n = node();
  if (!n) return false;
  const glm::vec3 local = n->InverseTransformPoint(world);
  return rect().Contains(local.x, local.y);
}

// The pivot picks a point between the two anchors, which is then measured from the lower left
// corner of the parent's rectangle. In a parent 600 high with pivot 0.5, anchors at y 1 give -300
// + 600 * 1 = 300, its top edge.
glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  const Rect p = parent->rect();
  const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  return glm::vec2(p.x, p.y) + glm::vec2(p.width, p.height) * anchor;
}

void RectTransform::Sync() const {
  Node* n = node();
  if (!n || _drivenByCanvas) return;
  const glm::vec2 local = Xy(n->localPosition());
  if (!_applied) {
    // Before the first layout the node's own position is read as the anchored position,
    // so a template's "position" places a UI node the way its anchors intend.
    _anchoredPosition = local;
  } else if (local != _appliedLocal) {
    _anchoredPosition = local - AnchorReference();
  } else {
    return;
  }
  // Marks the position as read, so a second Sync before Apply returns early and keeps an anchored
  // position set in between.
  _appliedLocal = local;
  _applied = true;
}

void RectTransform::Apply() {
  Node* n = node();
  if (!n) return;
  const glm::vec3 local = n->localPosition();
  if (_drivenByCanvas) {
    // The node of a canvas root keeps the position it has; it is only recorded.
    _appliedLocal = Xy(local);
    _applied = true;
    return;
  }
  const glm::vec2 target = AnchorReference() + _anchoredPosition;
  if (Xy(local) != target) n->localPosition(glm::vec3(target, local.z));
  _appliedLocal = target;
  _applied = true;
}

void RectTransform::LayoutSubtree() {
  _layoutPending = false;
  // Has to come before Apply, which would otherwise overwrite a direct move.
  Sync();
  Apply();
  Node* n = node();
  if (!n) return;
  if (GridLayout* grid = n->GetComponent<GridLayout>(); grid && grid->enabled()) grid->Arrange();
  // Children without a RectTransform pass the walk on to theirs.
  struct Walk {
    static void Down(Node* parent) {
      for (const auto& child : parent->children()) {
        if (RectTransform* r = child->GetComponent<RectTransform>()) {
          r->LayoutSubtree();
        } else {
          Down(child.get());
        }
      }
    }
  };
  Walk::Down(n);
}

void RectTransform::LayoutPending(Node* node) {
  if (RectTransform* r = node->GetComponent<RectTransform>(); r && r->_layoutPending) {
    // This lays out everything below and clears the marks there, so the search need not go deeper.
    r->LayoutSubtree();
    return;
  }
  for (const auto& child : node->children()) LayoutPending(child.get());
}

void RectTransform::Relayout() {
  // A template being built sets its fields one by one: it lays out each changed subtree
  // once, when all are read.
  if (Node* n = node(); n && n->scene()->inBatch()) {
    _layoutPending = true;
    return;
  }
  LayoutSubtree();
}

void RectTransform::DriveAsCanvasRoot(glm::vec2 canvasSize) {
  _drivenByCanvas = true;
  _anchorMin = _anchorMax = glm::vec2(0.0f);
  _pivot = glm::vec2(0.5f);  // the canvas's node sits at the middle of what it covers
  _sizeDelta = canvasSize;
}

void RectTransform::Awake() { LayoutSubtree(); }

}  // namespace engine
