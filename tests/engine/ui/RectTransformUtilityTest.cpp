#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

class RectTransformUtilityTest : public UiTest {
 protected:
  // A camera away from the origin that shows 100 pixels per world unit on the design screen.
  static Camera* MakeCamera() {
    Node* node = Node::Create("uiCamera");
    node->position({3, 2, -10});
    Camera* camera = node->AddComponent<Camera>();
    camera->orthographicSize(6.75f);
    return camera;
  }
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST_F(RectTransformUtilityTest, ScreenAndLocalPointsRoundTripOnOverlayAndCameraCanvases) {
  Fresh({375, 675});
  Camera* camera = MakeCamera();
  camera->orthographicSize(6.75f / 2.0f);  // still 100 pixels per world unit on the half screen
  Canvas* overlay = MakeCanvas(0.0f, "overlay");
  Canvas* viewed = MakeCanvas(0.0f, "viewed");
  viewed->renderMode(CanvasRenderMode::camera);
  viewed->worldCamera(camera);
  for (Canvas* canvas : {overlay, viewed}) {
    canvas->Refresh();
    const Camera* eye = canvas->viewCamera();
    const std::string what = canvas->node()->name();
    RectTransform* strip =
        MakeRect("strip", canvas->node(), {{1, 0}, {1, 0}, {0.5f, 0.5f}, {300, 80}, {-200, 140}});
    strip->node()->localEulerAngles({0, 0, 30});
    strip->node()->localScale({2, 2, 1});

    for (const glm::vec2 local :
         {glm::vec2(0, 0), glm::vec2(150, 40), glm::vec2(-150, -40), glm::vec2(37, -12)}) {
      const glm::vec2 screen = RectTransformUtility::LocalPointToScreenPoint(strip, local, eye);
      glm::vec2 back;
      ASSERT_TRUE(
          RectTransformUtility::ScreenPointToLocalPointInRectangle(strip, screen, eye, back));
      ExpectNear(back, local, what);
    }
    // The pivot sits where the anchors put it: 200 canvas units in from the right edge and
    // 140 up, at half the design scale.
    ExpectNear(RectTransformUtility::LocalPointToScreenPoint(strip, {0, 0}, eye), {375 - 100, 70},
               what);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(strip, {275, 70}, eye)) << what;
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(strip, {10, 600}, eye)) << what;

    // What a rolling strip needs: the screen's edges in its local space, half a canvas apart.
    RectTransform* roll =
        MakeRect("roll", canvas->node(), {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 0}});
    glm::vec2 right, left;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(roll, {375, 0}, eye, right);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(roll, {0, 0}, eye, left);
    EXPECT_NEAR(right.x, 375.0f, 0.01f) << what;
    EXPECT_NEAR(left.x, -375.0f, 0.01f) << what;
  }
  // The camera canvas lies on the camera's view, in front of it.
  EXPECT_NEAR(viewed->node()->position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(viewed->node()->position().z, 0.0f, 1e-5f);
  EXPECT_NEAR(viewed->node()->lossyScale().x, 0.5f / 100.0f, 1e-7f);
}

}  // namespace
}  // namespace engine::test
