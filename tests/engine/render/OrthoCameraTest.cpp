/*
 * Checks how an orthographic camera converts between world units and target pixels, how it limits
 * its settings, and how it turns a node's matrix into a sprite draw. Most cases only compare
 * numbers; the last one draws through an offscreen device and reads pixels back. The scale
 * throughout is the viewport's pixel height divided by twice the orthographic size, so that size
 * is half the visible height.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/OrthoCamera.h"
#include "engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

TEST(OrthoCamera, WorldAndScreenRoundTrip) {
  const float sizes[] = {0.5f, 3.75f, 6.75f, 40.0f};
  const glm::ivec2 targets[] = {{750, 1350}, {1080, 2400}, {1920, 1080}, {375, 675}, {1, 1}};
  const Rect viewports[] = {{0, 0, 1, 1}, {0.1f, 0.2f, 0.5f, 0.6f}};
  // Some points lie far outside the smaller views, so the conversions may neither clamp to the
  // screen nor round to whole pixels.
  const glm::vec3 points[] = {{0, 0, 0}, {3.3f, -7.1f, 2.5f}, {-120.25f, 48.0f, -4.0f}};
  for (const float size : sizes) {
    for (const glm::ivec2 target : targets) {
      for (const Rect& viewport : viewports) {
        OrthoCamera camera;
        camera.SetPosition({12.5f, -3.0f, -10.0f});
        camera.SetOrthographicSize(size);
        camera.SetTargetSize(target);
        camera.SetViewport(viewport);
        for (const glm::vec3 world : points) {
          // The screen point's z carries the distance in front of the camera, which lets the way
          // back restore z: world z -4 seen from -10 travels as 6.
          const glm::vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
          EXPECT_NEAR(back.x, world.x, 1e-4f) << size << " " << target.x << "x" << target.y;
          EXPECT_NEAR(back.y, world.y, 1e-4f) << size << " " << target.x << "x" << target.y;
          EXPECT_NEAR(back.z, world.z, 1e-4f);
        }
      }
    }
  }
}

TEST(OrthoCamera, MapsTheViewToTheViewportInPixelsYUp) {
  OrthoCamera camera;
  camera.SetPosition({2.0f, 1.0f, -10.0f});
  // 1350 pixels over 2 * 6.75 units gives 100 pixels per unit.
  camera.SetOrthographicSize(6.75f);
  camera.SetTargetSize({750, 1350});
  // The camera's point is the centre; half the height above it is the top edge.
  EXPECT_EQ(camera.WorldToScreenPoint({2.0f, 1.0f, 0.0f}), glm::vec3(375.0f, 675.0f, 10.0f));
  EXPECT_NEAR(camera.WorldToScreenPoint({2.0f, 7.75f, 0.0f}).y, 1350.0f, 1e-3f);
  // Half the width is 6.75 * 750 / 1350 = 3.75 units, so the left edge is at 2 - 3.75 = -1.75.
  EXPECT_NEAR(camera.WorldToScreenPoint({-1.75f, 1.0f, 0.0f}).x, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100.0f);
  const glm::vec3 top = camera.ScreenToWorldPoint({375.0f, 1350.0f, 10.0f});
  EXPECT_NEAR(top.y, 7.75f, 1e-4f);
  EXPECT_NEAR(top.z, 0.0f, 1e-4f);
  const Rect visible = camera.VisibleWorldRect();
  EXPECT_NEAR(visible.x, -1.75f, 1e-4f);
  EXPECT_NEAR(visible.width, 7.5f, 1e-4f);

  // A viewport covering the right half: its centre is the camera's point.
  camera.SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
  EXPECT_EQ(camera.PixelRect(), (Rect{375.0f, 0.0f, 375.0f, 1350.0f}));
  EXPECT_EQ(camera.WorldToScreenPoint({2.0f, 1.0f, 0.0f}), glm::vec3(562.5f, 675.0f, 10.0f));
}

TEST(OrthoCamera, ViewportOutsideTheTargetIsClamped) {
  OrthoCamera camera;
  camera.SetTargetSize({750, 1350});
  // A rectangle written in world units (13.5 high) shows the whole target, not 13.5 of them.
  camera.SetViewport({0.0f, 0.0f, 7.5f, 13.5f});
  // The getter returns the rectangle as it was set; only the pixel rectangle is clamped.
  EXPECT_EQ(camera.Viewport(), (Rect{0.0f, 0.0f, 7.5f, 13.5f}));
  EXPECT_EQ(camera.PixelRect(), (Rect{0.0f, 0.0f, 750.0f, 1350.0f}));
}

TEST(OrthoCamera, RefusesSizesWithoutAPicture) {
  OrthoCamera camera;
  camera.SetOrthographicSize(3.0f);
  // Zero and negative sizes are ignored and the last valid size stays.
  camera.SetOrthographicSize(0.0f);
  camera.SetOrthographicSize(-1.0f);
  EXPECT_EQ(camera.OrthographicSize(), 3.0f);
}

TEST(OrthoCamera, CullingMaskSelectsLayers) {
  OrthoCamera camera;
  EXPECT_TRUE(camera.Sees(0));
  EXPECT_TRUE(camera.Sees(31));
  camera.SetCullingMask((1u << 3) | (1u << 4));
  EXPECT_FALSE(camera.Sees(1));
  EXPECT_TRUE(camera.Sees(3));
  EXPECT_TRUE(camera.Sees(4));
  // Layers outside 0..31 have no bit in the mask and count as unseen; shifting a 32-bit value by
  // them would be undefined.
  EXPECT_FALSE(camera.Sees(32));
  EXPECT_FALSE(camera.Sees(-1));
}

TEST(OrthoCamera, ProjectsANodesQuad) {
  OrthoCamera camera;
  camera.SetOrthographicSize(1.0f);
  camera.SetTargetSize({200, 200});
  glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.5f, 0.25f, 0.0f});
  m = glm::rotate(m, glm::radians(30.0f), {0.0f, 0.0f, 1.0f});
  m = glm::scale(m, {-2.0f, 3.0f, 1.0f});
  // At 100 pixels per unit the width is 0.5 * -2 * 100 = -100, while the tile stays positive: 0.1
  // * 2 * 100 = 20.
  const SpriteDraw draw = camera.ToScreen(m, {0.5f, 0.5f}, {0.1f, 0.2f});
  EXPECT_NEAR(draw.position.x, 150.0f, 1e-3f);
  EXPECT_NEAR(draw.position.y, 125.0f, 1e-3f);
  // The mirrored x axis points at 210 degrees, so its direction alone would give the wrong angle.
  EXPECT_NEAR(draw.rotation, 30.0f, 1e-3f);
  // Mirrored in x: a negative width, the rotation unchanged.
  EXPECT_NEAR(draw.size.x, -100.0f, 1e-3f);
  EXPECT_NEAR(draw.size.y, 150.0f, 1e-3f);
  EXPECT_NEAR(draw.tileSize.x, 20.0f, 1e-3f);
  EXPECT_NEAR(draw.tileSize.y, 60.0f, 1e-3f);
}

// A camera moved and zoomed, drawing through the device: where the sprite shows and how big.
TEST(OrthoCamera, MovedAndZoomedCameraDrawsThroughTheDevice) {
  OffscreenDevice offscreen({200, 200});
  RenderDevice& device = offscreen.device;
  const Sprite square = SolidSprite(Color{1, 0, 0, 1}, {50, 50});  // 0.5 x 0.5 units
  OrthoCamera camera;
  // The camera must use the device's own size, or its pixels would not match those read back.
  camera.SetTargetSize(device.OutputSize());
  camera.SetPosition({3.0f, 2.0f, -10.0f});
  const glm::mat4 node = glm::translate(glm::mat4(1.0f), {3.25f, 2.0f, 0.0f});

  struct Case {
    float orthographicSize;
    // The square spans x 100 to 150 at size 1 and 100 to 200 at size 0.5, so 190 is red only when
    // zoomed in.
    int insideX, outsideX;  // along y = 100
  };
  // At size 1 the square is 50 px wide around x = 125; zoomed in to 0.5, 100 px around 150.
  for (const Case c : {Case{1.0f, 140, 160}, Case{0.5f, 190, 90}}) {
    SCOPED_TRACE(c.orthographicSize);
    camera.SetOrthographicSize(c.orthographicSize);
    device.Clear(kBlackColor);
    device.DrawSprite(square, camera.ToScreen(node, square.WorldSize()));
    const PixelBuffer pixels = device.ReadPixels();
    EXPECT_TRUE(Near(pixels.At(c.insideX, 100), kRed));
    EXPECT_TRUE(Near(pixels.At(c.outsideX, 100), kBlack));
  }
}

}  // namespace
}  // namespace engine::test
