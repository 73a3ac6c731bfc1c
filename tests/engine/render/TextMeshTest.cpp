/*
 * Draws short texts to an offscreen screen and judges them by the pixels read back. The fixture
 * starts the renderer and camera for each test, Place adds a text node, Frame steps the loop once
 * and returns the picture, and InkOf reduces that picture to a bounding box and a pixel count.
 * Pixel rows count upwards like world y, so a world point maps to 200 + 100 × its coordinate on
 * both axes. One test reads the font and texture counters instead, to see that changing text
 * reuses what is already there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/Offscreen.h"

namespace engine::test {
namespace {

// The box around the pixels brighter than the black background.
struct Ink {
  // The starting box is inside out, so the first bright pixel sets all four edges. With no bright
  // pixel it stays that way and Centre() means nothing: check count first.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
  glm::vec2 Centre() const { return {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f}; }
};

Ink InkOf(const PixelBuffer& pixels) {
  Ink ink;
  for (int y = 0; y < pixels.Size().y; ++y) {
    for (int x = 0; x < pixels.Size().x; ++x) {
      const Rgba8 p = pixels.At(x, y);
      // The channel sum runs to 765. Pixels under 90 count as background, which drops faint glyph
      // edges yet keeps pure red or green text at 255.
      if (p.r + p.g + p.b < 90) continue;
      ink = {std::min(ink.minX, x), std::min(ink.minY, y), std::max(ink.maxX, x),
             std::max(ink.maxY, y), ink.count + 1};
    }
  }
  return ink;
}

// A 400 × 400 offscreen screen with a black camera showing 4 × 4 units around the origin:
// 100 pixels per unit, the world origin at pixel (200, 200).
class TextMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Loop::ClearHooks();
    testsupport::StartOffscreen({400, 400});
    auto* camera = Node::Create("camera")->AddComponent<Camera>();
    camera->node()->position({0, 0, -10});
    camera->orthographicSize(2.0f);
    camera->backgroundColor(kBlackColor);
  }
  void TearDown() override {
    // Nodes and their components go first, while the render system they draw with is still
    // running.
    Scene::Reset();
    RenderSystem::Stop();
    Loop::ClearHooks();
  }
  static TextMesh* Place(const std::string& text, glm::vec2 at, TextAnchor anchor) {
    // The name matters: the anchor test finds the previous case's node by it.
    Node* node = Node::Create("text");
    node->position({at, 0});
    auto* mesh = node->AddComponent<TextMesh>();
    mesh->text(text);
    mesh->fontSize(0.5f);  // 50 pixels
    mesh->anchor(anchor);
    return mesh;
  }
  static PixelBuffer Frame() {
    Loop::Step(1.0f / 60.0f);
    return RenderSystem::Device()->ReadPixels();
  }
};

TEST_F(TextMeshTest, LatinAndChineseTextShowsAboutItsAnchor) {
  struct Case {
    const char* text;
    TextAnchor anchor;
    glm::vec2 side;  // where the ink lies from the anchor point: −1, 0 (about it) or +1
  };
  const Case cases[] = {
      {"HELP", TextAnchor::middleCenter, {0, 0}},
      {"救命", TextAnchor::middleCenter, {0, 0}},
      {"救命 HELP", TextAnchor::lowerLeft, {1, 1}},
      {"得分", TextAnchor::upperRight, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Node* old = Scene::Current().FindActive("text");
    // The scene lives on between cases, so an old text left in place would add its pixels to the
    // next box.
    if (old) Object::Destroy(old);
    Place(c.text, {0.5f, -0.5f}, c.anchor);  // pixel (250, 150)
    const Ink ink = InkOf(Frame());
    // Stops here on an empty picture, before the meaningless edges of an empty box are compared.
    ASSERT_GT(ink.count, 100);
    EXPECT_LT(ink.maxY - ink.minY, 60);  // one line of a 50 pixel font
    const glm::vec2 anchor{250, 150};
    for (int axis = 0; axis < 2; ++axis) {
      const float low = axis == 0 ? ink.minX : ink.minY;
      const float high = axis == 0 ? ink.maxX : ink.maxY;
      SCOPED_TRACE(axis == 0 ? "x" : "y");
      if (c.side[axis] > 0) {
        // Three pixels of slack for soft edges: for lowerLeft the ink must start at x 247 and y
        // 147 or beyond.
        EXPECT_GE(low, anchor[axis] - 3);
      } else if (c.side[axis] < 0) {
        EXPECT_LE(high, anchor[axis] + 3);
      } else {
        // The slack is wider here because glyph shapes need not fill their line evenly about the
        // middle.
        EXPECT_NEAR(ink.Centre()[axis], anchor[axis], 8);
      }
    }
  }
}

TEST_F(TextMeshTest, NodeScaleAndColourApply) {
  TextMesh* mesh = Place("救", {0, 0}, TextAnchor::middleCenter);
  mesh->color({1, 0, 0, 1});
  const Ink small = InkOf(Frame());
  mesh->node()->localScale(glm::vec3(2));
  const PixelBuffer pixels = Frame();
  const Ink large = InkOf(pixels);
  // Both edges of both boxes are whole pixels, so the doubled width may be a few off: 40 pixels
  // before allows 74 to 86 now.
  EXPECT_NEAR(large.maxX - large.minX, 2 * (small.maxX - small.minX), 6);
  const Rgba8 c = pixels.At(static_cast<int>(large.Centre().x), static_cast<int>(large.Centre().y));
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);
  mesh->node()->localScale(glm::vec3(0));
  EXPECT_EQ(InkOf(Frame()).count, 0);
}

TEST_F(TextMeshTest, TextChangingEveryFrameMakesNoTexture) {
  TextMesh* mesh = Place("Score 0 得分", {0, 0}, TextAnchor::middleCenter);
  // Brings in the letters, the space and the two Chinese glyphs that the loop below uses again.
  Frame();
  // Every digit once, so later frames need no new glyph either.
  mesh->text("0123456789");
  Frame();
  RenderDevice& device = *RenderSystem::Device();
  // The baseline is taken only after both warm-up frames; any sooner, and the first use of a glyph
  // would count as growth.
  const std::size_t pages = device.Fonts().AtlasPages();
  const std::size_t glyphs = device.Fonts().GlyphCount();
  const std::size_t textures = device.SpriteTexturesMade();
  EXPECT_EQ(pages, 1u);
  for (int i = 0; i < 100; ++i) {
    // The number runs from 0 to 3663, so its length changes as well as its digits.
    mesh->text("Score " + std::to_string(i * 37) + " 得分");
    Frame();
  }
  EXPECT_EQ(device.Fonts().AtlasPages(), pages);
  EXPECT_EQ(device.Fonts().GlyphCount(), glyphs);
  EXPECT_EQ(device.SpriteTexturesMade(), textures);
  // Unchanged counters would also fit a text that stopped drawing, so the last frame must still
  // show ink.
  EXPECT_GT(InkOf(device.ReadPixels()).count, 100);
}

TEST_F(TextMeshTest, TemplateFieldsSetTheText) {
  Template t("test/label", Json::parse(R"({"position":[-1,1],"components":[{"type":"TextMesh",
    "text":"3/12","fontSize":0.4,"color":"#00ff00","anchor":"upperLeft","sortingOrder":2}]})"));
  std::string error;
  Node* n = t.Instantiate(nullptr, true, &error);
  ASSERT_TRUE(n) << error;
  auto* mesh = n->GetComponent<TextMesh>();
  EXPECT_EQ(mesh->text(), "3/12");
  EXPECT_EQ(mesh->anchor(), TextAnchor::upperLeft);
  EXPECT_EQ(mesh->sortingOrder(), 2);
  const Ink ink = InkOf(Frame());
  EXPECT_GE(ink.minX, 97);   // right of world x −1 (pixel 100)
  EXPECT_LE(ink.maxY, 303);  // below world y 1 (pixel 300)
  EXPECT_GT(ink.count, 50);
}

}  // namespace
}  // namespace engine::test
