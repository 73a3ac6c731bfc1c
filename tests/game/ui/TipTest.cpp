// The tips of the main scene: floating tips replacing each other, rolling tips passing twice
// across the whole screen in three seconds each, one text after the other.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/ui/Tip.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;

namespace {

constexpr float kStep = 0.05f;  // coarse frames: the tips only sum up frame times

class TipTest : public paneltest::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Boot();
    engine::Node* tip = engine::Scene::Current().FindComponent<Tip>()->node();
    _float = tip->Find("float");
    _floatTxt = _float->Find("txt")->GetComponent<engine::Text>();
    _roll = tip->Find("roll");
    _rollTxt = _roll->Find("txt")->GetComponent<engine::Text>();
    // Taken before any tip is shown, so it is the resting place that offsets are measured from and
    // that the tip must return to.
    _home = _float->position();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Loop::Step(kStep);
  }
  float X() const { return _rollTxt->node()->localPosition().x; }
  // The rolling text's left and right edges in screen pixels.
  std::pair<float, float> Edges() const {
    const auto* strip = _roll->GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::Canvas::Of(_roll)->viewCamera();
    const float y = _rollTxt->node()->localPosition().y, half = _rollTxt->preferredWidth() / 2;
    return {
        engine::RectTransformUtility::LocalPointToScreenPoint(strip, {X() - half, y}, camera).x,
        engine::RectTransformUtility::LocalPointToScreenPoint(strip, {X() + half, y}, camera).x};
  }

  engine::Node* _float = nullptr;
  engine::Text* _floatTxt = nullptr;
  engine::Node* _roll = nullptr;
  engine::Text* _rollTxt = nullptr;
  glm::vec3 _home{0};
};

}  // namespace

TEST_F(TipTest, BothTipsAreHiddenUntilUsed) {
  EXPECT_FALSE(_float->activeSelf());
  EXPECT_FALSE(_roll->activeSelf());
}

TEST_F(TipTest, ANewFloatingTipReplacesTheShownOneAndItsThreeSeconds) {
  Tip::Float("first", 0);
  EXPECT_TRUE(_float->activeSelf());
  EXPECT_EQ(_floatTxt->text(), "first");
  EXPECT_EQ(_float->position(), _home);
  Step(40);  // 2 s
  // The second argument moves the tip vertically from its resting place, here 1.5 units down.
  Tip::Float("Rescued 1/3", -1.5f);
  EXPECT_EQ(_floatTxt->text(), "Rescued 1/3");
  EXPECT_NEAR(_float->position().y, _home.y - 1.5f, 1e-4f);
  EXPECT_EQ(_float->position().x, _home.x);
  // 58 frames of 0.05 s are 2.9 s, which makes 4.9 s since the first tip, well past its own end.
  // Three more frames make 3.05 s, just over the second tip's time.
  Step(58);  // 2.9 s after the second
  EXPECT_TRUE(_float->activeSelf()) << "the first one's end does not hide the second";
  Step(3);
  EXPECT_FALSE(_float->activeSelf());
  EXPECT_EQ(_float->position(), _home);
}

TEST_F(TipTest, RolledTextsPassTwiceEachFromBeyondTheRightEdgeToBeyondTheLeftOne) {
  const float screen = static_cast<float>(engine::RenderSystem::ScreenSize().x);
  const std::string texts[] = {"short",
                               "a much longer text that has to travel further across the strip"};
  // Both are queued before any frame runs, so the second has to wait for both passes of the first.
  for (const std::string& text : texts) Tip::Roll(text);
  Step();

  float speeds[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(texts[t]);
    ASSERT_TRUE(_roll->activeSelf());
    ASSERT_EQ(_rollTxt->text(), texts[t]) << "each starts in the frame the one before ended";
    EXPECT_NEAR(Edges().first, screen, 0.5f) << "it enters whole, from beyond the right edge";
    const float start = X();
    for (int pass = 0; pass < 2; ++pass) {
      int frames = 0;
      float right = 0, pixelsPerFrame = 0;
      // A pass ends when the text jumps back to the start (or the next one begins).
      for (float before = X();; before = X()) {
        // Read before the step, so the difference afterwards is the distance covered in that one
        // frame.
        const float oldRight = Edges().second;
        Step();
        ++frames;
        // The text only moves left, so a larger x means a new start. Leaving before `right` is
        // updated keeps the edge from the last frame of the finished pass.
        if (X() > before) break;
        right = Edges().second;
        pixelsPerFrame = oldRight - right;
        // Measured once per text, in its first moving frame, for the comparison at the end.
        if (speeds[t] == 0) speeds[t] = (before - X()) / kStep;
        ASSERT_LT(frames, 1000);
      }
      EXPECT_NEAR(frames * kStep, 3.0, kStep * 1.01) << "three seconds a pass";
      // The last position seen may be up to one frame's travel short of the left edge, since the
      // jump back happens in the same step that would have crossed it. Half a pixel allows for
      // rounding.
      EXPECT_GE(right, -0.5f);
      EXPECT_LT(right, pixelsPerFrame + 0.5f) << "it went on until wholly beyond the left edge";
      if (pass == 0) {
        EXPECT_FLOAT_EQ(X(), start) << "the second pass starts where the first did";
      }
    }
  }
  // Each pass covers the screen plus the text's own width in the same three seconds, so a wider
  // text has to be faster.
  EXPECT_GT(speeds[1], speeds[0]) << "a longer text moves faster";
  EXPECT_FALSE(_roll->activeSelf()) << "nothing queued: the strip hides";
}

TEST_F(TipTest, WithGameTimeStoppedTheRollingTextStandsStill) {
  Tip::Roll("paused");
  Step(5);
  const float x = X();
  engine::Time::timeScale(0);
  Step(20);
  // A check that does not end the test on failure, so the time scale below is always put back; it
  // is global and would stop later tests too.
  EXPECT_EQ(X(), x);
  engine::Time::timeScale(1);
  Step();
  EXPECT_LT(X(), x);
}
