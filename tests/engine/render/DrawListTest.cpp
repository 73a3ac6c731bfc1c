/*
 * Checks the order in which a draw list paints its sprites and texts, and the fingerprint it gives
 * of its content. Entries go in with a DrawKey; the cases then read pixels back from an offscreen
 * device, inspect the sorted indices, or compare fingerprints without drawing. Colours are chosen
 * so that one pixel tells which entry ended on top.
 */
#include <gtest/gtest.h>

#include "engine/core/BitHash.h"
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

TEST(DrawList, DrawsInSortingLayerThenOrderThenHierarchyThenAdding) {
  // Listed from the bottom up: what is in "bg" is covered by "Default", and that by "fg".
  const SortingLayers layers({"bg", "Default", "fg"});
  const int bg = layers.Order("bg");
  const int fg = layers.Order("fg");
  const int def = layers.Order("Default");
  // The keys hold layer, order and hierarchy, the earlier field deciding first. In the first five
  // rows the adding order alone would give the opposite colour, so a pass proves the key was used.
  // The last two rows have equal keys, and there the sprite added later wins.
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
    // One list serves all the rows, so the sprites of the row before must go first.
    list.Clear();
    // Red spans x 20 to 60 and blue 40 to 80: x = 50 lies in the overlap, while 25 and 75 are each
    // covered by one sprite only.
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
  // Holds adding indices in drawing order, so index % 3 gives back the key's order: 0, 3, ... 297,
  // then 1, 4, ... and 2, 5, ...
  const std::vector<std::uint32_t>& order = list.Order();
  ASSERT_EQ(order.size(), 300u);
  for (std::size_t k = 1; k < order.size(); ++k) {
    const std::uint32_t a = order[k - 1], b = order[k];
    if (a % 3 == b % 3) {
      EXPECT_LT(a, b);
    } else {
      // Where the key changes it must rise, which also keeps each group in one piece.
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
  // The cover fills the whole target, so white pixels can show only if the text is drawn after it.
  list.AddSprite(DrawKey{0, 0, 0}, cover, SpriteDraw{.position = {100, 50}, .size = {200, 100}});
  offscreen.device.Clear(kBlackColor);
  list.Draw(offscreen.device);
  const PixelBuffer pixels = offscreen.device.ReadPixels();
  int white = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) white += Near(pixels.At(x, y), kWhite, 20) ? 1 : 0;
  }
  // A count rather than chosen pixels, so the check does not hang on the exact shape of the
  // glyphs.
  EXPECT_GT(white, 100);
}

// The print tells a still picture from a changed one: a change a pixel or a colour channel
// shows counts, a last-bit wobble of a pose at rest does not.
TEST(DrawList, FingerprintChangesWithWhatTheScreenShows) {
  const Sprite red = SolidSprite(Color{1, 0, 0, 1});
  const Sprite blue = SolidSprite(Color{0, 0, 1, 1});
  const SpriteDraw base{.position = {40, 50}, .size = {40, 40}};
  const TextStyle style;
  // Builds a fresh list per call with the same keys and seed, so two prints can differ only
  // through the arguments.
  auto print = [&](const Sprite& sprite, const SpriteDraw& draw, const char* text) {
    DrawList list;
    list.AddSprite({0, 0, 1}, sprite, draw);
    list.AddText({0, 0, 2}, text, {10, 10}, style);
    return list.Fingerprint(kBitHashSeed);
  };
  const std::uint64_t same = print(red, base, "3s");
  struct Case {
    const char* name;
    // A reference: the sprites must outlive the table, as the locals above do.
    const Sprite& sprite;
    SpriteDraw draw;
    const char* text;
    bool changed;
  };
  SpriteDraw wobble = base;
  // Both steps are large enough to change the stored floats near 40, where neighbours are about
  // 4e-6 apart, so a print of the raw bits would differ.
  wobble.position.x += 1e-4f;
  wobble.size.y -= 1e-5f;
  SpriteDraw moved = base;
  moved.position.x += 1.0f;
  SpriteDraw faded = base;
  faded.color.a = 0.5f;
  SpriteDraw turned = base;
  turned.rotation = 5.0f;
  const Case cases[] = {
      {"the same again", red, base, "3s", false},
      {"a wobble far under a pixel", red, wobble, "3s", false},
      {"moved a pixel", red, moved, "3s", true},
      {"faded", red, faded, "3s", true},
      {"turned", red, turned, "3s", true},
      {"another picture", blue, base, "3s", true},
      {"another text", red, base, "4s", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares two booleans: a print that differs where it should not fails just like one that
    // stays the same.
    EXPECT_EQ(print(c.sprite, c.draw, c.text) != same, c.changed);
  }
}

}  // namespace
}  // namespace engine::test
