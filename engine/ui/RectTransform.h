#pragma once
// The UI placement of a node: anchors (fractions of the parent's rectangle), a pivot
// (fraction of its own), a size delta (its size minus the span of its anchors) and an
// anchored position (the pivot's offset from the anchor point). It drives the node's local
// x and y, so scale, rotation and parenting work as for any node; code that moves the node
// directly (localPosition, SetParent keeping the world place) moves its anchored position.
// Units are the parent's local units: canvas units under a canvas. It draws nothing.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Rect.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return _anchorMin; }
  void anchorMin(glm::vec2 v);
  glm::vec2 anchorMax() const { return _anchorMax; }
  void anchorMax(glm::vec2 v);
  glm::vec2 pivot() const { return _pivot; }
  void pivot(glm::vec2 v);
  glm::vec2 sizeDelta() const { return _sizeDelta; }
  void sizeDelta(glm::vec2 v);
  glm::vec2 anchoredPosition() const;
  void anchoredPosition(glm::vec2 v);

  // The rectangle in the node's own local units, relative to its pivot: (0, 0) is the pivot.
  Rect rect() const;
  glm::vec2 size() const;
  // The corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // Whether a world point falls inside the rectangle (seen along z).
  bool ContainsWorldPoint(glm::vec3 world) const;

  // The RectTransform of the parent node; null when there is none.
  RectTransform* parentRect() const;

  // Brings the node's local x and y up to date with the anchors, for this node and every
  // RectTransform below it. Canvases run it before input and drawing; setters run it at once,
  // but while a template is being built, which lays out what it built when its fields are read.
  void LayoutSubtree();
  // LayoutSubtree of each topmost RectTransform at and below `node` whose setters ran while
  // a template was being built.
  static void LayoutPending(Node* node);

  // For the Canvas on this node: its size and place come from the screen, not from a parent
  // (the canvas lays the tree out afterwards).
  void DriveAsCanvasRoot(glm::vec2 size);

  void Awake() override;

  static void Describe(TypeBuilder<RectTransform>& t);

 private:
  // Where the anchors put the pivot when the anchored position is zero, in the parent's units.
  glm::vec2 AnchorReference() const;
  // LayoutSubtree after a setter, unless a template is being built.
  void Relayout();
  // Takes a move made to the node's local position since the last layout as a new anchored
  // position.
  void Sync() const;
  // Writes the node's local x and y from the anchored position.
  void Apply();

  glm::vec2 _anchorMin{0.5f, 0.5f};
  glm::vec2 _anchorMax{0.5f, 0.5f};
  glm::vec2 _pivot{0.5f, 0.5f};
  glm::vec2 _sizeDelta{100.0f, 100.0f};
  mutable glm::vec2 _anchoredPosition{0.0f, 0.0f};
  // The local x and y this component wrote last; a node found elsewhere was moved by code.
  mutable glm::vec2 _appliedLocal{0.0f, 0.0f};
  mutable bool _applied = false;
  bool _drivenByCanvas = false;
  bool _layoutPending = false;
};

}  // namespace engine
