/*
 * Watches how many sprite textures a device makes in total and how many it still holds. An SVG
 * gets a texture for each step of its drawn size, while a bitmap has one for all sizes. Present()
 * moves the frame count on, and textures are dropped as frames pass, so the tests about dropping
 * must present and not just draw.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"

namespace engine::test {
namespace {

// The step is 4 * log2(scale) rounded up: 1.2 gives 1.05 and so 2, while 0.45 gives -4.6 and so
// -4. A hair above a step, like 1.0001, does not count as the next. Results stay within -24 to 16,
// and zero, negative and NaN scales give 0.
TEST(TextureCache, StepsAreQuarterOctavesRoundedUp) {
  const std::pair<float, int> cases[] = {
      {1.0f, 0},
      {1.0001f, 0},
      {1.01f, 1},
      {1.189f, 1},
      {1.2f, 2},
      {2.0f, 4},
      {0.5f, -4},
      {0.45f, -4},
      {0.42f, -5},
      {1e-9f, -24},
      {1e9f, 16},
      {0.0f, 0},
      {-1.0f, 0},
      // Beyond float's range the step is the largest, not an int made of infinity.
      {std::numeric_limits<float>::infinity(), 16},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::denorm_min(), -24},
  };
  for (const auto& [scale, step] : cases) EXPECT_EQ(TextureCache::Step(scale), step) << scale;
}

TEST(TextureCache, SvgIsRasterisedOncePerStepOfDrawnSize) {
  OffscreenDevice offscreen({200, 200});
  RenderDevice& device = offscreen.device;
  const auto sheet = LoadSheet("render/corner");
  ASSERT_NE(sheet, nullptr);
  const auto drawAt = [&](float pixels) {
    device.DrawSprite(sheet->Main(), SpriteDraw{.position = {100, 100}, .size = {pixels, pixels}});
  };
  for (const float pixels : {100.0f, 100.0f, 100.0f}) drawAt(pixels);
  EXPECT_EQ(device.SpriteTexturesMade(), 1u);
  // Against the 100 pixel picture these are scales 1.05, 1.1 and 1.18, which all round up to step
  // 1 and share one new texture.
  for (const float pixels : {105.0f, 110.0f, 118.0f}) drawAt(pixels);
  EXPECT_EQ(device.SpriteTexturesMade(), 2u);
  // A camera zooming in frame by frame (sizes 1.0, 0.9, ... 0.3 of 100 pixels, as a pass zoom
  // does), then back: a handful of rasterisations, not one per frame.
  for (int frame = 0; frame < 8; ++frame) drawAt(100.0f / (1.0f - 0.1f * frame));
  for (int frame = 0; frame < 8; ++frame) drawAt(100.0f / (0.3f + 0.1f * frame));
  // Scales from 1 to 100 / 30 = 3.33 reach step 7 at most, so steps 0 to 7 need no more than 8
  // textures. The way back reuses them.
  EXPECT_LE(device.SpriteTexturesMade(), 9u);
}

TEST(TextureCache, BitmapHasOneTextureAtEverySize) {
  OffscreenDevice offscreen({200, 200});
  const Sprite solid = SolidSprite(Color{}, {8, 8});
  for (const float pixels : {8.0f, 16.0f, 3.0f, 150.0f}) {
    offscreen.device.DrawSprite(solid, SpriteDraw{.size = {pixels, pixels}});
  }
  EXPECT_EQ(offscreen.device.SpriteTexturesMade(), 1u);
}

TEST(TextureCache, TexturesUnusedForAWhileAreDropped) {
  OffscreenDevice offscreen({32, 32});
  RenderDevice& device = offscreen.device;
  const Sprite kept = SolidSprite(Color{});
  {
    // The scope ends this sprite's life before the frames below, so nothing but the cache can
    // still hold its texture.
    const Sprite dropped = SolidSprite(kBlackColor);
    device.DrawSprite(dropped, {});
  }
  for (int frame = 0; frame < 1100; ++frame) {
    device.DrawSprite(kept, {});
    device.Present();
  }
  // Made stays at 2 because `kept` is drawn in each frame and so never has to be made again.
  EXPECT_EQ(device.SpriteTexturesMade(), 2u);
  EXPECT_EQ(device.SpriteTexturesHeld(), 1u);
}

TEST(TextureCache, LiveImageKeepsItsLastTextureAndReleasedImagesGoAtTheNextSweep) {
  OffscreenDevice offscreen({200, 200});
  RenderDevice& device = offscreen.device;
  auto sheet = LoadSheet("render/corner");
  ASSERT_NE(sheet, nullptr);
  const auto drawAt = [&](float pixels) {
    device.DrawSprite(sheet->Main(), SpriteDraw{.position = {100, 100}, .size = {pixels, pixels}});
    device.Present();
  };
  // Half size and full size are steps -4 and 0, so the picture now has two textures, the second
  // used last.
  drawAt(50.0f);
  drawAt(100.0f);
  // Long unused, as while a stage is played with a panel's pictures hidden.
  for (int frame = 0; frame < 1100; ++frame) device.Present();
  EXPECT_EQ(device.SpriteTexturesHeld(), 1u);
  drawAt(100.0f);
  // The texture that survived is the full-size one, so drawing at that size again makes no third.
  EXPECT_EQ(device.SpriteTexturesMade(), 2u);

  {
    const Sprite released = SolidSprite(kBlackColor);
    // The sprite is gone right after this draw. Its texture must go by the next multiple of 256
    // frames, without the long disuse that a live picture's spare textures were given above.
    device.DrawSprite(released, {});
  }
  while (device.Frame() % 256 != 0) device.Present();
  EXPECT_EQ(device.SpriteTexturesHeld(), 1u);
}

}  // namespace
}  // namespace engine::test
