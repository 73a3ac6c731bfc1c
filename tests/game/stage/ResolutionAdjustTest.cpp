// Fitting the camera to real offscreen screens of several shapes against the 750 × 1350 design.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "game/stage/ResolutionAdjust.h"
#include "tests/game/stage/StageTestKit.h"
#include "tests/support/Offscreen.h"

using namespace stagetest;

namespace {

class ResolutionAdjustTest : public StageTest {
 protected:
  // The nodes go first, then the render system that Screen started, and the base fixture last.
  void TearDown() override {
    Scene::Reset();
    RenderSystem::Stop();
    StageTest::TearDown();
  }
  static void Screen(int width, int height) { testsupport::StartOffscreen({width, height}); }
  // Needs a screen already started. The fitting is done by the component during a frame, so one is
  // run before the camera is handed back.
  static Camera* AdjustedCamera() {
    Node* n = Build(
        R"({"components": [{"type": "Camera", "orthographicSize": 5}, {"type": "ResolutionAdjust"}]})");
    Frames(1);
    return n->GetComponent<Camera>();
  }
};

TEST_F(ResolutionAdjustTest, WiderScreensShowTheDesignHeightTallerOnesTheDesignWidth) {
  struct Case {
    int width, height;
    float orthographicSize;
    Rect rect;
  };
  // The design is 7.5 × 13.5 units, 100 pixels to the unit, and orthographicSize is half the
  // visible height. At 1000 × 1350 the height stays 13.5, giving 6.75 and a width of 10. At 750 ×
  // 1500 the width stays 7.5, so the height is 7.5 × 1500 / 750 = 15, giving 7.5. Screens of the
  // design's shape keep the 5 the camera was built with.
  const Case cases[] = {
      {750, 1350, 5, {0, 0, 1, 1}},  // the design's own shape: untouched
      {375, 675, 5, {0, 0, 1, 1}},
      {1000, 1350, 6.75f, {0, 0, 1000.0f / 1350 * 13.5f, 13.5f}},
      {750, 1500, 7.5f, {0, 0, 7.5f, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Fresh();
    Screen(c.width, c.height);
    Camera* camera = AdjustedCamera();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.orthographicSize);
    EXPECT_FLOAT_EQ(camera->rect().width, c.rect.width);
    EXPECT_FLOAT_EQ(camera->rect().height, c.rect.height);
  }
}

TEST_F(ResolutionAdjustTest, AChangedScreenIsFittedOnTheNextFrame) {
  Screen(750, 1500);
  Camera* camera = AdjustedCamera();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.5f);
  // From a taller shape to a wider one, with the same camera. The expected 6.75 is again half the
  // design height, so the new fit does not build on the 7.5 left by the first.
  Screen(1500, 1350);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.75f);
}

}  // namespace
