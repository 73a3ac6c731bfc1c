#include <gtest/gtest.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

class TextTest : public UiTest {
 protected:
  Text* MakeText(const char* text, glm::vec2 size, TextAnchor alignment = TextAnchor::upperLeft) {
    RectTransform* rect =
        MakeRect("text", canvas->node(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0}});
    Text* t = rect->node()->AddComponent<Text>();
    t->text(text);
    t->fontSize(40);
    t->alignment(alignment);
    return t;
  }

  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
};

// The bright pixels' bounds: lowest x and y, highest x and y.
glm::ivec4 Ink(const PixelBuffer& pixels) {
  glm::ivec4 ink{pixels.Size().x, pixels.Size().y, -1, -1};
  for (int y = 0; y < pixels.Size().y; ++y) {
    for (int x = 0; x < pixels.Size().x; ++x) {
      const Rgba8 p = pixels.At(x, y);
      if (p.r + p.g + p.b > 3 * 128) {
        ink = {std::min(ink.x, x), std::min(ink.y, y), std::max(ink.z, x), std::max(ink.w, y)};
      }
    }
  }
  return ink;
}

TEST_F(TextTest, PreferredWidthIsTheWidestUnwrappedLine) {
  Text* text = MakeText("Stage", {50, 50});
  const float stage = text->preferredWidth();
  EXPECT_GT(stage, 40.0f);
  text->text("Stage 12");
  EXPECT_GT(text->preferredWidth(), stage);
  text->text("Stage\nStage 12");
  const float twoLines = text->preferredWidth();
  text->text("Stage 12");
  EXPECT_FLOAT_EQ(twoLines, text->preferredWidth());
  // A Chinese character is about an em wide; the font size is in canvas units.
  text->text("第十二关");
  EXPECT_NEAR(text->preferredWidth(), 4 * 40.0f, 8.0f);
  text->fontSize(80);
  EXPECT_NEAR(text->preferredWidth(), 4 * 80.0f, 16.0f);
  text->text("");
  EXPECT_EQ(text->preferredWidth(), 0.0f);
}

TEST_F(TextTest, WrapsInsideItsRectangleUnlessTold) {
  Text* text = MakeText("拯救所有的伙伴，然后在时间内到达终点", {200, 400});
  const float oneLine = MakeText("拯", {200, 400})->preferredHeight();
  EXPECT_GT(text->preferredHeight(), 3.5f * oneLine);  // 18 characters, 5 to a line
  text->wrap(false);
  EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
  // A 600 x 200 box centred on the design screen: x 75 to 675, y 575 to 775.
  Text* text = MakeText("Level", {600, 200}, TextAnchor::upperLeft);
  const float width = text->preferredWidth();
  struct Case {
    TextAnchor alignment;
    float left;    // where the line starts
    float middle;  // the height of the ink's middle, roughly
  };
  const Case cases[] = {
      {TextAnchor::upperLeft, 75, 775 - 20},
      {TextAnchor::middleCenter, 375 - width / 2, 675},
      {TextAnchor::lowerRight, 675 - width, 575 + 20},
  };
  for (const Case& c : cases) {
    text->alignment(c.alignment);
    Step();
    const glm::ivec4 ink = Ink(RenderSystem::Device()->ReadPixels());
    const std::string what(EnumName(c.alignment));
    EXPECT_GE(ink.x, c.left - 2) << what;  // glyphs start a little inside their advance
    EXPECT_LE(ink.x, c.left + 8) << what;
    EXPECT_LE(ink.z, 675) << what;
    EXPECT_NEAR((ink.y + ink.w) * 0.5f, c.middle, 10.0f) << what;
    EXPECT_GE(ink.y, 575) << what;
    EXPECT_LE(ink.w, 775) << what;
  }
}

}  // namespace
}  // namespace engine::test
