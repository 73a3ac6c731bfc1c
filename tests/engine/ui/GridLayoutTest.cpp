#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

class GridLayoutTest : public UiTest {};

TEST_F(GridLayoutTest, CellsFillRowsFromTheTopInSiblingOrder) {
  Canvas* canvas = MakeCanvas();
  // 500 x 600 from the screen's bottom-left corner: its top edge at y 600.
  RectTransform* items =
      MakeRect("items", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {500, 600}, {0, 0}});
  GridLayout* grid = items->node()->AddComponent<GridLayout>();
  grid->cellSize({100, 120});
  grid->spacing({10, 10});
  grid->columns(3);
  grid->childAlignment(TextAnchor::upperCenter);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 8; ++i) {
    // As code makes cells: anywhere, at position zero.
    cells.push_back(MakeRect("cell", items->node(),
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}}));
  }
  cells[4]->node()->SetActive(false);  // hidden cells take no place
  Step();
  const auto topLeft = [](const RectTransform* r) { return glm::vec2(r->GetWorldCorners()[1]); };
  // Rows of three, 320 wide, centred in 500: from x 90.
  EXPECT_EQ(topLeft(cells[0]), glm::vec2(90, 600));
  EXPECT_EQ(topLeft(cells[2]), glm::vec2(310, 600));
  EXPECT_EQ(topLeft(cells[3]), glm::vec2(90, 470));
  EXPECT_EQ(topLeft(cells[5]), glm::vec2(200, 470));
  EXPECT_EQ(topLeft(cells[6]), glm::vec2(310, 470));
  EXPECT_EQ(topLeft(cells[7]), glm::vec2(200, 340));  // alone in its row: centred
  EXPECT_EQ(cells[7]->rect().width, 100.0f);
  EXPECT_FLOAT_EQ(grid->ContentHeight(), 3 * 120 + 2 * 10);

  grid->columns(0);  // as many as fit: four of 110 in 500
  grid->childAlignment(TextAnchor::upperLeft);
  EXPECT_EQ(grid->ColumnCount(), 4);
  EXPECT_EQ(topLeft(cells[3]), glm::vec2(330, 600));
  EXPECT_EQ(topLeft(cells[5]), glm::vec2(0, 470));
}

}  // namespace
}  // namespace engine::test
