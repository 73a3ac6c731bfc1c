#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/Offscreen.h"

namespace engine::test {
namespace {

// The screen rectangle of a rect under an overlay canvas (whose world units are pixels).
Rect ScreenRect(const RectTransform* rect) {
  const auto corners = rect->GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(got.x, want.x, kTolerance) << what;
  EXPECT_NEAR(got.y, want.y, kTolerance) << what;
  EXPECT_NEAR(got.width, want.width, kTolerance) << what;
  EXPECT_NEAR(got.height, want.height, kTolerance) << what;
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotsAndSizesLandAtTheirScreenPlaceOnEveryScreen) {
  struct Screen {
    glm::ivec2 pixels;
    float match;
  };
  const Screen screens[] = {
      {{750, 1350}, 0.0f}, {{720, 1280}, 0.0f}, {{720, 1280}, 1.0f},  // 9:16
      {{720, 1440}, 0.0f}, {{720, 1560}, 1.0f},                       // 9:18, 9:19.5
      {{720, 1680}, 0.0f}, {{720, 1680}, 1.0f},                       // 9:21
      {{375, 675}, 0.0f},  {{375, 675}, 1.0f},  {{1080, 1920}, 0.5f},
  };
  for (const Screen& screen : screens) {
    Fresh(screen.pixels);
    const float w = static_cast<float>(screen.pixels.x);
    const float h = static_cast<float>(screen.pixels.y);
    const std::string what = std::to_string(screen.pixels.x) + "x" +
                             std::to_string(screen.pixels.y) + " match " +
                             std::to_string(screen.match);
    Canvas* canvas = MakeCanvas(screen.match);
    const float s = std::exp2(std::log2(w / 750.0f) * (1.0f - screen.match) +
                              std::log2(h / 1350.0f) * screen.match);
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f) << what;
    EXPECT_NEAR(canvas->size().x, w / s, 0.01f) << what;
    EXPECT_NEAR(canvas->size().y, h / s, 0.01f) << what;

    // Hung from the top-right corner by its own top-right corner.
    RectTransform* corner =
        MakeRect("corner", canvas->node(), {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -30}});
    // Stretched over the screen, 20 units in from the sides, 30 from the top and bottom,
    // raised by 10.
    RectTransform* stretch =
        MakeRect("stretch", canvas->node(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 10}});
    // A strip along the bottom of the corner rect, its full width.
    RectTransform* strip =
        MakeRect("strip", corner->node(), {{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 10}, {0, 0}});
    Step();
    ExpectRect(ScreenRect(corner), {w - 120 * s, h - 80 * s, 100 * s, 50 * s}, what + " corner");
    ExpectRect(ScreenRect(stretch), {20 * s, 40 * s, w - 40 * s, h - 60 * s}, what + " stretch");
    ExpectRect(ScreenRect(strip), {w - 120 * s, h - 80 * s, 100 * s, 10 * s}, what + " strip");
    EXPECT_EQ(stretch->rect().width, canvas->size().x - 40) << what;
  }
}

TEST_F(RectTransformTest, CodeThatMovesTheNodeMovesItsAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* a =
      MakeRect("a", canvas->node(), {{1, 1}, {1, 1}, {0.5f, 0.5f}, {100, 100}, {-50, -50}});
  RectTransform* holder =
      MakeRect("holder", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0}});

  a->node()->localPosition(a->node()->localPosition() + glm::vec3(10, 0, 0));
  EXPECT_EQ(a->anchoredPosition(), glm::vec2(-40, -50));

  // Moved under another parent keeping its local placement: it keeps its anchored place
  // relative to the new parent's anchors.
  a->node()->SetParent(holder->node(), false);
  Step();
  EXPECT_EQ(a->anchoredPosition(), glm::vec2(-40, -50));
  ExpectRect(ScreenRect(a), {300 - 40 - 50, 300 - 50 - 50, 100, 100}, "under holder");

  // Keeping the world placement instead: the anchored position is what puts it there.
  a->node()->SetParent(canvas->node(), true);
  Step();
  ExpectRect(ScreenRect(a), {210, 200, 100, 100}, "back on the canvas");
  const glm::vec2 anchored = a->anchoredPosition();
  EXPECT_NEAR(anchored.x, 260 - 750, 0.01f);
  EXPECT_NEAR(anchored.y, 250 - 1350, 0.01f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndTheScreenAtOnce) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->node(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
  RectTransform* fill =
      MakeRect("fill", panel->node(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
  RectTransform* pin =
      MakeRect("pin", panel->node(), {{1, 0}, {1, 0}, {0.5f, 0.5f}, {10, 10}, {-5, 5}});

  panel->sizeDelta({600, 300});
  ExpectRect(ScreenRect(fill), {75 + 10, 525 + 10, 580, 280}, "fill after resize");
  ExpectRect(ScreenRect(pin), {675 - 10, 525, 10, 10}, "pin after resize");
  EXPECT_EQ(pin->anchoredPosition(), glm::vec2(-5, 5));

  // A smaller screen of the same shape: the same layout at half the scale.
  testsupport::StartOffscreen({375, 675});
  ASSERT_FALSE(HasFatalFailure());
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(ScreenRect(fill), {42.5f, 267.5f, 290, 140}, "fill on the small screen");
}

TEST_F(RectTransformTest, TemplateFieldsAndPositionPlaceAUiNode) {
  Canvas* canvas = MakeCanvas();
  Template panel("test/panel", Json::parse(R"({"name": "panel",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [-100, -100]}],
    "children": [{"name": "title", "position": [0, -40],
      "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                      "pivot": [0.5, 1], "sizeDelta": [400, 80]}]}]})"));
  std::string error;
  Node* root = panel.Instantiate(canvas->node(), false, &error);
  ASSERT_TRUE(root) << error;
  Step();
  RectTransform* title = root->Find("title")->GetComponent<RectTransform>();
  EXPECT_EQ(title->anchoredPosition(), glm::vec2(0, -40));
  ExpectRect(ScreenRect(title), {175, 1350 - 50 - 40 - 80, 400, 80}, "title");

  // Placed the way the panel manager opens a panel: filling the canvas.
  RectTransform* rect = root->GetComponent<RectTransform>();
  rect->sizeDelta({0, 0});
  rect->anchoredPosition({0, 0});
  ExpectRect(ScreenRect(rect), {0, 0, 750, 1350}, "opened panel");
  ExpectRect(ScreenRect(title), {175, 1350 - 40 - 80, 400, 80}, "title of the opened panel");
}

// A template lays out its UI once all its fields are read, not at each field: what it
// builds, woken or not (an inactive node wakes later), stands where the same fields set one
// by one in code put it.
TEST_F(RectTransformTest, ATemplateLaysOutWhatItBuildsAsFieldsSetInCodeWould) {
  Canvas* canvas = MakeCanvas();
  Template panel("test/panel", Json::parse(R"({"name": "panel",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [-100, -60]}],
    "children": [{"name": "badge", "active": false, "position": [-10, -20],
      "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                      "pivot": [1, 1], "sizeDelta": [80, 40]}],
      "children": [{"name": "dot", "components": [{"type": "RectTransform",
                    "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [5, 6]}]}]}]})"));
  std::string error;
  Node* built = panel.Instantiate(canvas->node(), false, &error);
  ASSERT_TRUE(built) << error;

  Node* byHand = Node::Create("panel", canvas->node());
  auto* rect = byHand->AddComponent<RectTransform>();
  rect->anchorMin({0, 0});
  rect->anchorMax({1, 1});
  rect->sizeDelta({-100, -60});
  Node* badge = Node::Create("badge", byHand);
  badge->SetActive(false);
  badge->localPosition({-10, -20, 0});
  auto* badgeRect = badge->AddComponent<RectTransform>();
  badgeRect->anchorMin({1, 1});
  badgeRect->anchorMax({1, 1});
  badgeRect->pivot({1, 1});
  badgeRect->sizeDelta({80, 40});
  auto* dotRect = Node::Create("dot", badge)->AddComponent<RectTransform>();
  dotRect->anchorMin({0, 0});
  dotRect->anchorMax({0, 0});
  dotRect->anchoredPosition({5, 6});

  for (const char* path : {"badge", "badge/dot"}) {
    SCOPED_TRACE(path);
    EXPECT_NE(built->Find(path)->localPosition(), glm::vec3(0));
    EXPECT_EQ(built->Find(path)->localPosition(), byHand->Find(path)->localPosition());
  }
  EXPECT_EQ(built->localPosition(), byHand->localPosition());
}

}  // namespace
}  // namespace engine::test
