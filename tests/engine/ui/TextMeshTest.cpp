/*
 * Renders a text label placed in the world and measures its bright pixels in the frame read back,
 * to check that position, node scale and anchor all reach the screen. Pixel y grows upwards, as
 * world y does.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/TextMesh.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

class TextMeshTest : public UiTest {};

// The bright pixels' bounds: lowest x and y, highest x and y.
glm::ivec4 Ink(const PixelBuffer& pixels) {
  // Starts inverted so that the first bright pixel sets all four bounds; a blank frame leaves a
  // negative height, which fails the check for more than 25.
  glm::ivec4 ink{pixels.Size().x, pixels.Size().y, -1, -1};
  for (int y = 0; y < pixels.Size().y; ++y) {
    for (int x = 0; x < pixels.Size().x; ++x) {
      const Rgba8 p = pixels.At(x, y);
      if (p.r + p.g + p.b > 3 * 128)
        ink = {std::min(ink.x, x), std::min(ink.y, y), std::max(ink.z, x), std::max(ink.w, y)};
    }
  }
  return ink;
}

TEST_F(TextMeshTest, DrawsAtItsWorldPlaceAndGrowsWithTheNode) {
  Node* eye = Node::Create("camera");
  eye->position({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  camera->orthographicSize(6.75f);  // 100 pixels per unit: world (1, 2) is pixel (475, 875)
  camera->backgroundColor({0, 0, 0, 1});
  Node* label = Node::Create("label");
  label->position({1, 2, 0});
  TextMesh* mesh = label->AddComponent<TextMesh>();
  mesh->text("88");
  mesh->fontSize(60);

  Step();
  glm::ivec4 ink = Ink(RenderSystem::Device()->ReadPixels());
  EXPECT_NEAR((ink.x + ink.z) * 0.5f, 475.0f, 4.0f);
  EXPECT_NEAR((ink.y + ink.w) * 0.5f, 875.0f, 8.0f);
  const int height = ink.w - ink.y;
  EXPECT_GT(height, 25);

  label->localScale({2, 2, 1});
  mesh->anchor(TextAnchor::lowerLeft);
  Step();
  ink = Ink(RenderSystem::Device()->ReadPixels());
  EXPECT_NEAR(ink.w - ink.y, 2 * height, 6);
  // Anchored at its lower left, the text extends right and up from (475, 875); the 10 pixels leave
  // room for the gap before the first glyph's ink.
  EXPECT_GE(ink.x, 475);
  EXPECT_LE(ink.x, 485);
  EXPECT_GE(ink.y, 875);
}

}  // namespace
}  // namespace engine::test
