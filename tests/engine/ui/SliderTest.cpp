/*
 * Checks that a slider turns its value and direction into the layout of its fill and handle. Each
 * test builds the bar from a JSON template, so the links by node name and the starting value of
 * 0.25 are tested as loaded, then sets direction and value and reads the result back without
 * stepping a frame. A simple fill image is judged by its rectangle, a filled one by its fill
 * amount.
 */
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

class SliderTest : public UiTest {
 protected:
  // A 400 x 40 bar centred on the design screen (x 175 to 575), with a fill stretched over it
  // and a 20-wide handle, as a template names them.
  Slider* MakeBar(const char* fillKind) {
    const std::string json = std::string(R"({"name": "bar",
      "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
                     {"type": "Slider", "fillRect": "fill", "handleRect": "handle", "value": 0.25}],
      "children": [
        {"name": "fill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "imageType": ")") +
                             fillKind + R"("}]},
        {"name": "handle", "components": [{"type": "RectTransform", "sizeDelta": [20, 40]}]}]})";
    std::string error;
    Node* bar =
        Template("test/bar", Json::parse(json)).Instantiate(MakeCanvas()->node(), false, &error);
    // Not fatal, since ASSERT_TRUE can't be used in a function that returns a value; on failure
    // the caller gets null and must assert before using it.
    EXPECT_TRUE(bar) << error;
    return bar ? bar->GetComponent<Slider>() : nullptr;
  }
};

// Corner 0 lies on the left edge and corner 2 on the right; world x equals screen pixels on this
// canvas.
float Left(const RectTransform* r) { return r->GetWorldCorners()[0].x; }
float Width(const RectTransform* r) { return r->GetWorldCorners()[2].x - Left(r); }
float CentreX(const RectTransform* r) { return Left(r) + Width(r) * 0.5f; }

TEST_F(SliderTest, AFillRectSpansTheValueAndTheHandleSitsAtIt) {
  Slider* slider = MakeBar("simple");
  ASSERT_TRUE(slider && slider->fillRect() && slider->handleRect());
  const RectTransform* fill = slider->fillRect();
  const RectTransform* handle = slider->handleRect();
  EXPECT_FLOAT_EQ(Width(fill), 100.0f);  // the template's 0.25
  EXPECT_FLOAT_EQ(CentreX(handle), 275.0f);

  struct Case {
    SliderDirection direction;
    float value;
    float fillLeft, fillWidth, handleX;
  };
  const Case cases[] = {
      {SliderDirection::leftToRight, 0.6f, 175, 240, 415},
      {SliderDirection::rightToLeft, 0.25f, 475, 100, 475},
      {SliderDirection::leftToRight, 1.5f, 175, 400, 575},  // clamped to 1
      {SliderDirection::leftToRight, -1.0f, 175, 0, 175},   // clamped to 0
  };
  // The same slider serves every case, so each sets its direction anew. From the right, 0.25 of
  // 400 is 100: the fill starts at 575 - 100 = 475, where the handle sits too.
  for (const Case& c : cases) {
    slider->direction(c.direction);
    slider->value(c.value);
    EXPECT_NEAR(Left(fill), c.fillLeft, 0.01f) << c.value;
    EXPECT_NEAR(Width(fill), c.fillWidth, 0.01f) << c.value;
    EXPECT_NEAR(CentreX(handle), c.handleX, 0.01f) << c.value;
  }
  slider->direction(SliderDirection::bottomToTop);
  slider->value(0.5f);
  // A vertical direction sizes the height instead: half of 40.
  EXPECT_FLOAT_EQ(fill->rect().height, 20.0f);
}

TEST_F(SliderTest, AFilledImageTakesTheValueAsItsFillAmount) {
  Slider* slider = MakeBar("filled");
  ASSERT_TRUE(slider && slider->fillImage());
  Image* image = slider->fillImage();
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(Width(slider->fillRect()), 400.0f);  // the rect stays whole
  slider->direction(SliderDirection::rightToLeft);
  slider->value(0.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.7f);
  EXPECT_EQ(image->fillOrigin(), FillOrigin::end);
}

}  // namespace
}  // namespace engine::test
