/*
 * Checks that the draw list orders its entries by key, and by adding order where keys are equal.
 * Two cases draw to an offscreen device and read pixels back, so they cover sorting and drawing
 * together; the third inspects the sorted indices without drawing.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SortingLayers.h"

namespace engine::test {
namespace {

// Two overlapping sprites, red then blue in adding order unless `blueFirst`; which one covers
// the overlap.
struct Overlap {
  const char* name;
  DrawKey red, blue;
  bool blueFirst;
  Rgba8 onTop;
};

// Red covers x from 20 to 60 and blue from 40 to 80. The pixel at 50 is therefore in the overlap
// and shows the winner, while 25 and 75 each lie in one sprite and prove that both were drawn.
TEST(DrawList, DrawsInSortingLayerThenOrderThenHierarchyThenAdding) {
  const SortingLayers layers({"bg", "Default", "fg"});
  const int bg = layers.Order("bg");
  const int fg = layers.Order("fg");
  const int def = layers.Order("Default");
  // Key fields are sorting layer, order, then hierarchy. In the first five cases the expected
  // winner is added first, so a list that ignored the keys would fail them. The last two have
  // equal keys and swap the adding order, which must swap the winner.
  const Overlap cases[] = {
      {"higher order on top", {def, 1, 0}, {def, 0, 0}, false, kRed},
      {"negative order below", {def, -1, 0}, {def, 0, 0}, true, kBlue},
      {"later layer wins over order", {fg, -5, 0}, {def, 9, 0}, false, kRed},
      {"bg layer under Default", {bg, 100, 0}, {def, 0, 0}, true, kBlue},
      {"hierarchy breaks ties", {def, 2, 7}, {def, 2, 3}, false, kRed},
      {"adding order breaks the rest", {def, 2, 3}, {def, 2, 3}, true, kRed},
      {"adding order breaks the rest, swapped", {def, 2, 3}, {def, 2, 3}, false, kBlue},
  };
  OffscreenDevice offscreen({100, 100});
  const Sprite red = SolidSprite(Color{1, 0, 0, 1});
  const Sprite blue = SolidSprite(Color{0, 0, 1, 1});
  DrawList list;
  for (const Overlap& c : cases) {
    SCOPED_TRACE(c.name);
    list.Clear();
    const SpriteDraw left{.position = {40, 50}, .size = {40, 40}};
    const SpriteDraw right{.position = {60, 50}, .size = {40, 40}};
    if (c.blueFirst) list.AddSprite(c.blue, blue, right);
    list.AddSprite(c.red, red, left);
    if (!c.blueFirst) list.AddSprite(c.blue, blue, right);
    offscreen.device.Clear(kBlackColor);
    list.Draw(offscreen.device);
    const PixelBuffer pixels = offscreen.device.ReadPixels();
    EXPECT_TRUE(Near(pixels.At(50, 50), c.onTop));
    EXPECT_TRUE(Near(pixels.At(25, 50), kRed));
    EXPECT_TRUE(Near(pixels.At(75, 50), kBlue));
  }
}

TEST(DrawList, SortIsStableAcrossManyEqualKeys) {
  const Sprite sprite = SolidSprite(Color{});
  DrawList list;
  // Keys cycle through three orders; within each order the adding order must survive.
  for (std::uint32_t i = 0; i < 300; ++i) {
    list.AddSprite(DrawKey{0, static_cast<int>(i % 3), 0}, sprite, {});
  }
  list.Sort();
  const std::vector<std::uint32_t>& order = list.Order();
  ASSERT_EQ(order.size(), 300u);
  // Comparing neighbours is enough to prove the whole sequence: 0, 3, ... 297, then 1, 4, ... 298,
  // then 2, 5, ... 299. Indices rise within a group, and the group number rises where one ends, as
  // from 297 to 1.
  for (std::size_t k = 1; k < order.size(); ++k) {
    const std::uint32_t a = order[k - 1], b = order[k];
    if (a % 3 == b % 3) {
      EXPECT_LT(a, b);
    } else {
      EXPECT_LT(a % 3, b % 3);
    }
  }
}

TEST(DrawList, DrawsTextsAmongSprites) {
  OffscreenDevice offscreen({200, 100});
  const Sprite cover = SolidSprite(Color{0, 0, 1, 1});
  DrawList list;
  const std::string text = "HHHH";
  TextStyle style;
  style.size = 48;
  style.alignX = HorizontalAlign::center;
  style.alignY = VerticalAlign::middle;
  // The text sorts above the blue cover although it was added first.
  list.AddText(DrawKey{0, 1, 0}, text, {100, 50}, style);
  list.AddSprite(DrawKey{0, 0, 0}, cover, SpriteDraw{.position = {100, 50}, .size = {200, 100}});
  offscreen.device.Clear(kBlackColor);
  list.Draw(offscreen.device);
  const PixelBuffer pixels = offscreen.device.ReadPixels();
  int white = 0;
  for (int y = 0; y < 100; ++y) {
    // The cover fills the whole target with blue, so white pixels appear only if the text was
    // drawn after it.
    for (int x = 0; x < 200; ++x) white += Near(pixels.At(x, y), kWhite, 20) ? 1 : 0;
  }
  EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace engine::test
