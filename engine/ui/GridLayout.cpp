/*
 * Places a node's active children in equal cells, and tells how many columns and how much height
 * they take. Each setter stores its value and has the node's RectTransform lay out its subtree
 * again. ContentHeight and Arrange pick cells by the same test and share ColumnCount, so the
 * height agrees with the rows placed.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Null for a child that takes no cell, so inactive children leave no gap in the grid.
RectTransform* CellOf(const Node& child) {
  if (!child.alive() || !child.activeSelf()) return nullptr;
  return child.GetComponent<RectTransform>();
}

}  // namespace

void GridLayout::Describe(TypeBuilder<GridLayout>& t) {
  t.Field("cellSize", &GridLayout::_cellSize)
      .Field("spacing", &GridLayout::_spacing)
      .Field("padding", &GridLayout::_padding)
      .Field("columns", &GridLayout::_columns)
      .Field("childAlignment", &GridLayout::_childAlignment);
}

void GridLayout::cellSize(glm::vec2 v) {
  _cellSize = glm::max(v, glm::vec2(0.0f));
  Changed();
}

void GridLayout::spacing(glm::vec2 v) {
  _spacing = v;
  Changed();
}

void GridLayout::padding(glm::vec2 v) {
  _padding = v;
  Changed();
}

void GridLayout::columns(int v) {
  _columns = std::max(v, 0);
  Changed();
}

void GridLayout::childAlignment(TextAnchor v) {
  _childAlignment = v;
  Changed();
}

void GridLayout::Changed() {
  // Without a node or a RectTransform the new value is only stored.
  if (RectTransform* rect = node() ? node()->GetComponent<RectTransform>() : nullptr) {
    rect->LayoutSubtree();
  }
}

int GridLayout::ColumnCount() const {
  if (_columns > 0) return _columns;
  const RectTransform* rect = node() ? node()->GetComponent<RectTransform>() : nullptr;
  const float width = rect ? rect->rect().width - _padding.x : 0.0f;
  const float stride = _cellSize.x + _spacing.x;
  // Negative spacing can cancel the cell width, and the division below needs a positive stride.
  if (stride <= 0.0f) return 1;
  // The last column has no gap after it, hence the one spacing added: width 320, cells of 100 and
  // spacing 10 give 330 / 110 = 3 columns.
  return std::max(1, static_cast<int>(std::floor((width + _spacing.x) / stride)));
}

float GridLayout::ContentHeight() const {
  int count = 0;
  if (node())
    for (const auto& child : node()->children())
      if (CellOf(*child)) ++count;
  // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (count + ColumnCount() - 1) / ColumnCount();
  if (rows == 0) return _padding.y;
  return _padding.y + static_cast<float>(rows) * _cellSize.y +
         static_cast<float>(rows - 1) * _spacing.y;
}

void GridLayout::Arrange() {
  Node* n = node();
  const RectTransform* self = n ? n->GetComponent<RectTransform>() : nullptr;
  // Placing a cell lays it out, which must not come back here.
  if (!self || _arranging) return;
  _arranging = true;
  // A canvas lays its tree out every frame: the kept cell list makes that allocate nothing.
  _cells.clear();
  for (const auto& child : n->children())
    if (RectTransform* cell = CellOf(*child)) _cells.push_back(cell);
  const int columns = ColumnCount();
  const float width = self->rect().width;
  const float stride = _cellSize.x + _spacing.x;
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Cells in this row, for centring and right-aligning a short last row.
    const int inRow = std::min(columns, static_cast<int>(_cells.size()) - row * columns);
    // The seventh cell of 3 columns is alone in its row: with stride 110 and spacing 10 the row is
    // 100 wide, and centred in 320 it starts at 110.
    const float rowWidth = static_cast<float>(inRow) * stride - _spacing.x;
    float left = _padding.x;
    switch (HorizontalAlignOf(_childAlignment)) {
      case HorizontalAlign::center:
        left = (width - rowWidth) * 0.5f;
        break;
      case HorizontalAlign::right:
        left = width - rowWidth;
        break;
      case HorizontalAlign::left:
        break;
    }
    RectTransform* cell = _cells[i];
    // Both anchors and the pivot sit at the upper left, so sizeDelta is the cell's full size and
    // rows go down as y gets more negative.
    cell->anchorMin({0.0f, 1.0f});
    cell->anchorMax({0.0f, 1.0f});
    cell->pivot({0.0f, 1.0f});
    cell->sizeDelta(_cellSize);
    cell->anchoredPosition({left + static_cast<float>(column) * stride,
                            -_padding.y - static_cast<float>(row) * (_cellSize.y + _spacing.y)});
  }
  _arranging = false;
}

}  // namespace engine
