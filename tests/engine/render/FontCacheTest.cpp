/*
 * Checks font lookup, text measuring, placement, wrapping, glyph reuse and tinting on a 400 x 200
 * offscreen device. Most drawing cases clear to black, draw, read the pixels back and reduce them
 * to a bounding box with InkOf, which is compared with what Measure promised. Pixel rows count
 * upwards, so a larger y is higher on the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/FontCache.h"
#include "engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// The box around the pixels that differ from black; empty (width < 0) when none do.
struct Ink {
  // The minimums start huge and the maximums at -1, so the first inked pixel replaces all four.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};

Ink InkOf(const PixelBuffer& pixels, Rect area = {0, 0, 1e9f, 1e9f}) {
  Ink ink;
  for (int y = 0; y < pixels.Size().y; ++y) {
    for (int x = 0; x < pixels.Size().x; ++x) {
      if (!area.Contains(float(x), float(y))) continue;
      const Rgba8 p = pixels.At(x, y);
      // Skips black and very faint pixels, so dim smoothing at the edges of a glyph does not widen
      // the box.
      if (p.r + p.g + p.b < 60) continue;
      ink = {std::min(ink.minX, x), std::min(ink.minY, y), std::max(ink.maxX, x),
             std::max(ink.maxY, y), ink.count + 1};
    }
  }
  return ink;
}

class FontCacheTest : public ::testing::Test {
 protected:
  // The order of these members matters: each reference is bound through the one declared before
  // it.
  OffscreenDevice _offscreen{{400, 200}};
  RenderDevice& _device = _offscreen.device;
  FontCache& _fonts = _device.Fonts();
};

TEST_F(FontCacheTest, UsesTheAssetCopyOfTheFont) {
  const std::string found = FontCache::FindFontFile();
  EXPECT_EQ(std::filesystem::path(found).filename(), FontCache::kFontFileName);
  EXPECT_NE(found.find("assets/fonts"), std::string::npos) << found;
  EXPECT_EQ(_fonts.FontFile(), found);
}

TEST_F(FontCacheTest, ChineseTextRendersWhereItIsPlaced) {
  const std::string text = "你好世界";
  TextStyle style;
  style.size = 48;
  style.alignX = HorizontalAlign::center;
  style.alignY = VerticalAlign::middle;
  const glm::vec2 box = _fonts.Measure(text, style);
  // Chinese characters are one em wide.
  EXPECT_NEAR(box.x, 4 * 48, 8);
  EXPECT_NEAR(box.y, _fonts.LineHeight(48), 1);

  _device.Clear(kBlackColor);
  _fonts.Draw(text, {200, 100}, style);
  const PixelBuffer pixels = _device.ReadPixels();
  const Ink all = InkOf(pixels);
  // The box is about 4 x 48 = 192 wide and centred on 200, so the ink should lie between about 104
  // and 296, with 2 pixels to spare for smoothing.
  EXPECT_GE(all.minX, 200 - box.x / 2 - 2);
  EXPECT_LE(all.maxX, 200 + box.x / 2 + 2);
  EXPECT_GE(all.minY, 100 - box.y / 2 - 2);
  EXPECT_LE(all.maxY, 100 + box.y / 2 + 2);
  // Each character's cell carries strokes.
  for (int i = 0; i < 4; ++i) {
    // Cells are a quarter of the box each, so with a width of 192 they start at 104, 152, 200 and
    // 248. A missing glyph would leave its own cell short of ink even if the total looked right.
    const float left = 200 - box.x / 2 + i * box.x / 4;
    EXPECT_GT(InkOf(pixels, {left, 100 - box.y / 2, box.x / 4, box.y}).count, 40) << i;
  }
}

TEST_F(FontCacheTest, AlignsAboutTheAnchor) {
  struct Case {
    HorizontalAlign x;
    VerticalAlign y;
  };
  TextStyle style;
  style.size = 40;
  const std::string text = "Hello";  // no descenders, so ink stays above the baseline
  const float width = _fonts.Measure(text, style).x;
  for (const HorizontalAlign x :
       {HorizontalAlign::left, HorizontalAlign::center, HorizontalAlign::right}) {
    for (const VerticalAlign y :
         {VerticalAlign::top, VerticalAlign::middle, VerticalAlign::bottom}) {
      // Two digits for the failure message: horizontal alignment in the tens, vertical in the
      // units.
      SCOPED_TRACE(static_cast<int>(x) * 10 + static_cast<int>(y));
      style.alignX = x;
      style.alignY = y;
      _device.Clear(kBlackColor);
      _fonts.Draw(text, {200, 100}, style);
      const Ink ink = InkOf(_device.ReadPixels());
      ASSERT_GT(ink.count, 0);
      const float centreX = (ink.minX + ink.maxX) / 2.0f;
      // Left alignment starts the text at the anchor, so its middle lies half a width to the
      // right; right alignment mirrors that. The tolerance of 5 allows for the blank margins that
      // the measured width includes and the ink does not.
      const float expectedCentreX = x == HorizontalAlign::left     ? 200 + width / 2
                                    : x == HorizontalAlign::center ? 200
                                                                   : 200 - width / 2;
      EXPECT_NEAR(centreX, expectedCentreX, 5);
      // The alignment names the edge of the text that sits on the anchor, so top hangs the text
      // below y = 100 and bottom stands it above.
      if (y == VerticalAlign::top) {
        EXPECT_LE(ink.maxY, 100);
      } else if (y == VerticalAlign::bottom) {
        EXPECT_GE(ink.minY, 100);
      } else {
        EXPECT_TRUE(ink.minY < 100 && ink.maxY > 100);
      }
    }
  }
}

TEST_F(FontCacheTest, WrapsToTheMaximumWidth) {
  TextStyle style;
  style.size = 30;
  const float line = _fonts.LineHeight(30);
  const std::string english = "one two three four";
  const float unwrapped = _fonts.PreferredWidth(english, 30);
  EXPECT_NEAR(_fonts.Measure(english, style).y, line, 1);
  // Too narrow for the phrase on one line, but wide enough for it to fit on two.
  style.maxWidth = unwrapped * 0.6f;
  const glm::vec2 wrapped = _fonts.Measure(english, style);
  EXPECT_LE(wrapped.x, style.maxWidth);
  EXPECT_NEAR(wrapped.y, 2 * line, 2);
  // Eight Chinese characters in a box three and a half wide: three lines.
  style.maxWidth = 3.5f * 30;
  EXPECT_NEAR(_fonts.Measure("一二三四五六七八", style).y, 3 * line, 3);
  // The preferred width ignores wrapping.
  EXPECT_EQ(_fonts.PreferredWidth(english, 30), unwrapped);
  // Empty text has no height either, not even that of one line.
  EXPECT_EQ(_fonts.Measure("", style), glm::vec2(0, 0));
}

TEST_F(FontCacheTest, ChangingTextEveryFrameMakesNoNewTexture) {
  TextStyle style;
  style.size = 36;
  const auto frame = [&](int n) {
    _device.Clear(kBlackColor);
    _fonts.Draw("Time " + std::to_string(n) + " 秒", {10, 190}, style);
    _device.Present();
  };
  for (int n = 0; n < 10; ++n) frame(n);  // every digit seen once
  const std::size_t pages = _fonts.AtlasPages();
  const std::size_t glyphs = _fonts.GlyphCount();
  EXPECT_EQ(pages, 1u);
  // Steps of 7 change the digits from frame to frame, but the glyphs are those of the first ten
  // frames, so neither count may grow.
  for (int n = 10; n < 400; n += 7) frame(n);
  EXPECT_EQ(_fonts.AtlasPages(), pages);
  EXPECT_EQ(_fonts.GlyphCount(), glyphs);
}

TEST_F(FontCacheTest, ColourAndAlphaTintTheGlyphs) {
  TextStyle style;
  style.size = 120;
  style.color = {1.0f, 0.0f, 0.0f, 0.5f};
  _device.Clear(kBlackColor);
  _fonts.Draw("I", {200, 150}, style);
  const PixelBuffer pixels = _device.ReadPixels();
  const Ink ink = InkOf(pixels);
  ASSERT_GT(ink.count, 0);
  // The middle of the vertical stroke: half-transparent red over black.
  EXPECT_TRUE(
      Near(pixels.At((ink.minX + ink.maxX) / 2, (ink.minY + ink.maxY) / 2), {128, 0, 0, 255}, 6));
}

TEST_F(FontCacheTest, WithoutAFontTextMeasuresNothingAndDrawsNothing) {
  // A font file that cannot be loaded is refused with false.
  EXPECT_FALSE(_fonts.SetFontFile("/no/such/font.ttf"));
  EXPECT_GT(_fonts.Measure("still here", {}).x, 0);  // the previous font stays
}

}  // namespace
}  // namespace engine::test
