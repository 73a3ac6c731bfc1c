#pragma once
// Places the active children of its node (those with a RectTransform) in a grid of equal
// cells, in sibling order, row by row from the top, `columns` to a row (0: as many as fit the
// node's width), the rows aligned left, centred or right. It sets each child's anchors, pivot,
// size and anchored position whenever the tree is laid out, so children added by code (grid
// cells instantiated at position zero) fall into place. It owns nothing.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class GridLayout : public Component {
 public:
  glm::vec2 cellSize() const { return _cellSize; }
  void cellSize(glm::vec2 v);
  glm::vec2 spacing() const { return _spacing; }
  void spacing(glm::vec2 v);
  // Empty canvas units inside the node's edges: left and top.
  glm::vec2 padding() const { return _padding; }
  void padding(glm::vec2 v);
  int columns() const { return _columns; }
  void columns(int v);
  // Only the horizontal part counts: rows start at the left, centre or right.
  TextAnchor childAlignment() const { return _childAlignment; }
  void childAlignment(TextAnchor v);

  // Cells per row as things stand.
  int ColumnCount() const;
  // Canvas units from the top padding's edge to the last row's bottom, with the top padding.
  float ContentHeight() const;
  // Places the children now; layouts do it by themselves.
  void Arrange();

  static void Describe(TypeBuilder<GridLayout>& t);

 private:
  void Changed();

  glm::vec2 _cellSize{100.0f, 100.0f};
  glm::vec2 _spacing{0.0f, 0.0f};
  glm::vec2 _padding{0.0f, 0.0f};
  int _columns = 0;
  TextAnchor _childAlignment = TextAnchor::upperLeft;
  bool _arranging = false;
  std::vector<RectTransform*> _cells;  // Arrange's buffer, kept between layouts
};

}  // namespace engine
