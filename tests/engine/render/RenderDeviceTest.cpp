#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteSheet.h"

namespace engine::test {
namespace {

// Every pixel test runs on the GL renderer and on the software fallback: both must agree.
class RenderDeviceTest : public ::testing::TestWithParam<std::string> {
 protected:
  OffscreenDevice& Make(glm::ivec2 size) {
    _device = std::make_unique<OffscreenDevice>(size, GetParam());
    return *_device;
  }
  static std::shared_ptr<SpriteSheet> Corner() {
    auto sheet = LoadSheet("render/corner");
    EXPECT_NE(sheet, nullptr);
    return sheet;
  }

 private:
  std::unique_ptr<OffscreenDevice> _device;
};

TEST_P(RenderDeviceTest, UsesTheAskedDriverAndTargetSize) {
  RenderDevice& device = Make({320, 240}).device;
  EXPECT_EQ(device.DriverName(), GetParam());
  EXPECT_EQ(device.OutputSize(), glm::ivec2(320, 240));
  device.Clear(Color{0.0f, 1.0f, 0.0f, 1.0f});
  const PixelBuffer pixels = device.ReadPixels();
  ASSERT_EQ(pixels.Size(), glm::ivec2(320, 240));
  EXPECT_TRUE(Near(pixels.At(0, 0), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(pixels.At(319, 239), {0, 255, 0, 255}));
}

TEST_P(RenderDeviceTest, SpriteLandsWhereItsPivotIsPlacedYUp) {
  RenderDevice& device = Make({200, 200}).device;
  device.Clear(kBlackColor);
  // 20 x 10 pixels with its pivot at the bottom-left corner, placed near the bottom left.
  device.DrawSprite(SolidSprite(Color{1, 0, 0, 1}, {20, 10}, {0, 0}),
                    SpriteDraw{.position = {30, 20}});
  const PixelBuffer pixels = device.ReadPixels();
  EXPECT_TRUE(Near(pixels.At(31, 21), kRed));
  EXPECT_TRUE(Near(pixels.At(48, 28), kRed));
  EXPECT_TRUE(Near(pixels.At(28, 25), kBlack));   // left of it
  EXPECT_TRUE(Near(pixels.At(40, 32), kBlack));   // above it
  EXPECT_TRUE(Near(pixels.At(40, 179), kBlack));  // where SDL's unflipped y would put it
}

struct Placement {
  const char* name;
  glm::vec2 pivot;  // replaces the sprite's own (centre)
  glm::vec2 position;
  float rotation;
  bool flipX, flipY;
  glm::ivec2 red, blue;  // a pixel that must be red (the marked corner) and one that must be blue
};

// The corner sprite (100 x 100, red top-left quarter) on a 200 x 200 target.
const Placement kPlacements[] = {
    {"plain", {0.5f, 0.5f}, {100, 100}, 0, false, false, {75, 125}, {125, 125}},
    {"flipX", {0.5f, 0.5f}, {100, 100}, 0, true, false, {125, 125}, {75, 125}},
    {"flipY", {0.5f, 0.5f}, {100, 100}, 0, false, true, {75, 75}, {75, 125}},
    {"flipBoth", {0.5f, 0.5f}, {100, 100}, 0, true, true, {125, 75}, {75, 125}},
    {"quarterTurnCounterClockwise",
     {0.5f, 0.5f},
     {100, 100},
     90,
     false,
     false,
     {75, 75},
     {75, 125}},
    {"quarterTurnClockwise", {0.5f, 0.5f}, {100, 100}, -90, false, false, {125, 125}, {75, 125}},
    // Pivot at the bottom-left corner: the sprite spans [50, 150] and flips about x = 50.
    {"cornerPivot", {0, 0}, {50, 50}, 0, false, false, {75, 125}, {125, 75}},
    {"cornerPivotFlipX", {0, 0}, {50, 50}, 0, true, false, {25, 125}, {25, 75}},
    // Turning about the corner pivot swings the picture to the left of it.
    {"cornerPivotTurned", {0, 0}, {100, 100}, 90, false, false, {25, 125}, {75, 175}},
};

TEST_P(RenderDeviceTest, FlipsAndTurnsAboutThePivot) {
  RenderDevice& device = Make({200, 200}).device;
  const auto sheet = Corner();
  ASSERT_NE(sheet, nullptr);
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    const Sprite sprite(sheet->Image(), sheet->Main().PixelRect(), 100.0f, p.pivot);
    device.Clear(kBlackColor);
    device.DrawSprite(
        sprite,
        SpriteDraw{
            .position = p.position, .rotation = p.rotation, .flipX = p.flipX, .flipY = p.flipY});
    const PixelBuffer pixels = device.ReadPixels();
    EXPECT_TRUE(Near(pixels.At(p.red.x, p.red.y), kRed));
    EXPECT_TRUE(Near(pixels.At(p.blue.x, p.blue.y), kBlue));
  }
}

TEST_P(RenderDeviceTest, NegativeSizeMirrorsLikeAFlip) {
  RenderDevice& device = Make({200, 200}).device;
  const auto sheet = Corner();
  ASSERT_NE(sheet, nullptr);
  device.Clear(kBlackColor);
  device.DrawSprite(sheet->Main(), SpriteDraw{.position = {100, 100}, .size = {-100, 100}});
  const PixelBuffer pixels = device.ReadPixels();
  EXPECT_TRUE(Near(pixels.At(125, 125), kRed));
  EXPECT_TRUE(Near(pixels.At(75, 125), kBlue));
}

TEST_P(RenderDeviceTest, TintedTransparentSpritesBlend) {
  RenderDevice& device = Make({200, 200}).device;
  const Sprite white = SolidSprite(Color{});
  // A shadow: the white sprite tinted black at half alpha over white darkens it to grey.
  device.Clear(Color{});
  device.DrawSprite(
      white,
      SpriteDraw{.position = {100, 100}, .size = {100, 100}, .color = {0.0f, 0.0f, 0.0f, 0.5f}});
  // Half-transparent red over blue.
  device.FillRect(Rect{0, 0, 40, 40}, Color{0, 0, 1, 1});
  device.DrawSprite(
      white, SpriteDraw{.position = {20, 20}, .size = {40, 40}, .color = {1.0f, 0.0f, 0.0f, 0.5f}});
  const PixelBuffer pixels = device.ReadPixels();
  EXPECT_TRUE(Near(pixels.At(100, 100), {128, 128, 128, 255}));
  EXPECT_TRUE(Near(pixels.At(160, 160), kWhite));
  EXPECT_TRUE(Near(pixels.At(20, 20), {128, 0, 127, 255}));
}

TEST_P(RenderDeviceTest, StretchesOrTilesToTheDrawnSize) {
  RenderDevice& device = Make({200, 100}).device;
  // 20 x 20 pixels: red left half, blue right half.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x)
      rgba.insert(rgba.end(),
                  {std::uint8_t(x < 10 ? 255 : 0), 0, std::uint8_t(x < 10 ? 0 : 255), 255});
  }
  const Sprite halves(SpriteImage::FromPixels({20, 20}, std::move(rgba), "halves"), 100.0f, {0, 0});

  device.Clear(kBlackColor);
  device.DrawSprite(halves, SpriteDraw{.position = {0, 0}, .size = {50, 20}});
  device.DrawSprite(
      halves,
      SpriteDraw{
          .position = {0, 50}, .size = {50, 20}, .mode = DrawMode::tiled, .tileSize = {20, 20}});
  const PixelBuffer pixels = device.ReadPixels();
  // Stretched: one red half and one blue half, 25 pixels each.
  EXPECT_TRUE(Near(pixels.At(12, 10), kRed));
  EXPECT_TRUE(Near(pixels.At(37, 10), kBlue));
  EXPECT_TRUE(Near(pixels.At(55, 10), kBlack));
  // Tiled: red, blue, red, blue, then the left (red) part of a cut tile; nothing beyond 50.
  const int columns[] = {5, 15, 25, 35, 45};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Near(pixels.At(columns[i], 60), i % 2 == 0 ? kRed : kBlue)) << columns[i];
  }
  EXPECT_TRUE(Near(pixels.At(55, 60), kBlack));
  EXPECT_TRUE(Near(pixels.At(25, 75), kBlack));

  // The same strip turned a quarter about its corner pivot, as a rope hangs: the tiles run
  // upwards from (150, 20), to the left of x = 150.
  device.Clear(kBlackColor);
  device.DrawSprite(halves, SpriteDraw{.position = {150, 20},
                                       .size = {50, 20},
                                       .rotation = 90,
                                       .mode = DrawMode::tiled,
                                       .tileSize = {20, 20}});
  const PixelBuffer turned = device.ReadPixels();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Near(turned.At(140, 20 + columns[i]), i % 2 == 0 ? kRed : kBlue)) << columns[i];
  }
  EXPECT_TRUE(Near(turned.At(140, 75), kBlack));
  EXPECT_TRUE(Near(turned.At(155, 40), kBlack));
}

// Long thin tiled quads, as a fail line stretched far: tiles used to grow alike on both
// axes, so the short axis showed a sliver of the picture too thin to draw, and at 1e15
// pixels the long axis still had billions of tiles and the float step stopped advancing.
TEST_P(RenderDeviceTest, LongThinTiledQuadIsDrawnInBoundedTiles) {
  RenderDevice& device = Make({200, 100}).device;
  const Sprite red = SolidSprite(Color{1, 0, 0, 1}, {20, 20}, {0, 0});
  const auto draw = [&](glm::vec2 size) {
    device.DrawSprite(
        red,
        SpriteDraw{
            .position = {0, 0}, .size = size, .mode = DrawMode::tiled, .tileSize = {1.2f, 1.2f}});
  };
  draw({1e15f, 20.0f});  // ends
  device.Clear(kBlackColor);
  draw({1e7f, 20.0f});
  draw({20.0f, 1e7f});
  const PixelBuffer pixels = device.ReadPixels();
  EXPECT_TRUE(Near(pixels.At(150, 10), kRed));
  EXPECT_TRUE(Near(pixels.At(10, 90), kRed));
  EXPECT_TRUE(Near(pixels.At(150, 50), kBlack));
}

TEST_P(RenderDeviceTest, ViewportClipsButKeepsTargetCoordinates) {
  RenderDevice& device = Make({200, 200}).device;
  device.Clear(kBlackColor);
  device.SetViewport(Rect{0, 100, 200, 100});  // the top half
  device.FillRect(Rect{0, 100, 200, 100}, Color{0, 0, 1, 1});
  device.DrawSprite(SolidSprite(Color{1, 0, 0, 1}),
                    SpriteDraw{.position = {100, 100}, .size = {100, 100}});
  device.ResetViewport();
  const PixelBuffer pixels = device.ReadPixels();
  EXPECT_TRUE(Near(pixels.At(100, 120), kRed));   // the sprite's upper half shows
  EXPECT_TRUE(Near(pixels.At(100, 80), kBlack));  // its lower half is clipped
  EXPECT_TRUE(Near(pixels.At(10, 190), kBlue));
}

TEST_P(RenderDeviceTest, ScreenshotRoundTripsThroughPng) {
  OffscreenDevice& offscreen = Make({160, 120});
  RenderDevice& device = offscreen.device;
  const auto sheet = Corner();
  ASSERT_NE(sheet, nullptr);
  device.Clear(kBlackColor);
  device.DrawSprite(sheet->Main(), SpriteDraw{.position = {80, 60}});
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("vantorel-render-" + GetParam() + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(device.SaveScreenshot((dir / "shot.png").string()));
  const PixelBuffer before = device.ReadPixels();

  // The PNG loads as a sprite; drawn 1:1 over a cleared target it gives the same picture.
  const auto shot = SpriteSheet::Load(Resources::Request{"shot", dir / "shot"}, nullptr);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Image()->Size(), glm::ivec2(160, 120));
  device.Clear(Color{});
  device.DrawSprite(shot->Main(), SpriteDraw{.position = {80, 60}});
  const PixelBuffer after = device.ReadPixels();
  for (const glm::ivec2 p : {glm::ivec2{10, 10}, {55, 85}, {105, 85}, {80, 20}, {150, 110}}) {
    EXPECT_TRUE(Near(after.At(p.x, p.y), before.At(p.x, p.y))) << p.x << "," << p.y;
  }
  std::filesystem::remove_all(dir);
}

TEST_P(RenderDeviceTest, SvgIsRasterisedAtTheDrawnSizeNotMagnified) {
  RenderDevice& device = Make({400, 400}).device;
  const auto sheet = Corner();
  ASSERT_NE(sheet, nullptr);
  device.Clear(kBlackColor);
  device.DrawSprite(sheet->Main(), SpriteDraw{.position = {200, 200}, .size = {400, 400}});
  const PixelBuffer pixels = device.ReadPixels();
  // Four times the natural size: a magnified 100-pixel texture would blur the edge at x = 200
  // over several pixels.
  EXPECT_TRUE(Near(pixels.At(197, 300), kRed, 8));
  EXPECT_TRUE(Near(pixels.At(202, 300), kBlue, 8));
}

INSTANTIATE_TEST_SUITE_P(Drivers, RenderDeviceTest, ::testing::Values("opengl", "software"),
                         [](const auto& info) { return info.param; });

TEST(RenderDevice, FallsBackToSoftwareWhenTheDriverCannotStart) {
  OffscreenDevice offscreen({64, 64}, "no-such-driver");
  EXPECT_EQ(offscreen.device.DriverName(), "software");
}

TEST(RenderDevice, PrefersOpenGl) {
  OffscreenDevice offscreen({64, 64});
  EXPECT_EQ(offscreen.device.DriverName(), "opengl");
}

}  // namespace
}  // namespace engine::test
