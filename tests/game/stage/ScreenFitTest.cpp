// The main scene fitted to the screen's shape, from the desktop window to 9:21 phones and a
// 3:4 tablet: the stage camera shows the whole design width (7.5 units) on screens taller
// than the 750 × 1350 design and the whole design height (13.5 units) on wider ones, also
// once a stage runs and its camera follows the hero; the stage background covers all that
// the camera shows; the UI canvas holds the whole design screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EvtCenter.h"
#include "game/stage/CameraFollow.h"
#include "tests/game/ui/LayoutScreens.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;

namespace {

constexpr float kDesignWidth = 7.5f, kDesignHeight = 13.5f;  // world units
constexpr float kEps = 1e-3f;

class ScreenFitTest : public paneltest::PanelTest,
                      public testing::WithParamInterface<paneltest::Device> {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Screen(GetParam().pixels);
    Boot();
  }
  static engine::Node* StageCamera() {
    return engine::Scene::Current().FindActive("stage")->Find("camera");
  }
  bool Taller() const {
    const glm::ivec2 p = GetParam().pixels;
    return static_cast<float>(p.x) / static_cast<float>(p.y) < kDesignWidth / kDesignHeight;
  }
  void ExpectTheDesignAreaShown(const char* when) const {
    SCOPED_TRACE(when);
    const engine::Camera* camera = StageCamera()->GetComponent<engine::Camera>();
    const engine::Rect view = camera->ortho().VisibleWorldRect();
    if (Taller()) {
      EXPECT_NEAR(view.width, kDesignWidth, kEps);
      EXPECT_GE(view.height, kDesignHeight - kEps);
    } else {
      EXPECT_NEAR(view.height, kDesignHeight, kEps);
      EXPECT_GE(view.width, kDesignWidth - kEps);
    }
    // The background, a design-sized picture centred on the camera, covers the view.
    engine::Node* bg = StageCamera()->Find("bg");
    const glm::vec2 drawn = bg->GetComponent<engine::SpriteRenderer>()->DrawnSize();
    const glm::vec3 scale = bg->lossyScale();
    EXPECT_GE(drawn.x * scale.x, view.width - kEps);
    EXPECT_GE(drawn.y * scale.y, view.height - kEps);
  }
};

TEST_P(ScreenFitTest, TheStageShowsTheDesignAreaAndTheCanvasHoldsTheDesignScreen) {
  ExpectTheDesignAreaShown("home");
  EvtCenter::Emit(Evt::nextStage);
  Frames(3);
  const auto& trace = engine::Trace::Recorded();
  ASSERT_TRUE(std::any_of(trace.begin(), trace.end(),
                          [](const std::string& l) { return l.ends_with("stage load 1"); }));
  ExpectTheDesignAreaShown("in stage");
  // A pass zooms in from the fitted view, not from the size the scene was made with.
  auto* follow = StageCamera()->GetComponent<CameraFollow>();
  EXPECT_FLOAT_EQ(follow->unzoomedSize(),
                  StageCamera()->GetComponent<engine::Camera>()->orthographicSize());

  const glm::vec2 canvas =
      engine::Scene::Current().FindActive("canvas")->GetComponent<engine::RectTransform>()->size();
  if (Taller()) {
    EXPECT_NEAR(canvas.x, 750, 0.5f);
    EXPECT_GE(canvas.y, 1350 - 0.5f);
  } else {
    EXPECT_NEAR(canvas.y, 1350, 0.5f);
    EXPECT_GE(canvas.x, 750 - 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest, paneltest::Devices(),
                         [](const testing::TestParamInfo<paneltest::Device>& info) {
                           return paneltest::DeviceName(info.param);
                         });

}  // namespace
