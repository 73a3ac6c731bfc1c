// A whole round in a real X window under Xvfb, driven by real mouse input through xdotool:
// start on the home panel, stage 1 played by holding and lifting, the result panel's next
// button, then the stage select, skin and rank panels opened and closed. The game's trace,
// read as it comes, tells when to act; frame numbers in it time the presses.
#include "app/WindowHarness.h"

namespace {

using namespace std::chrono_literals;

class WindowRoundTest : public window_harness::WindowHarness {};

TEST_F(WindowRoundTest, RoundWithRealMouse) {
  StartGame();
  ASSERT_GE(_trace->WaitFor("panel open mainPanel", 0, 30s), 0) << _trace->All();
  FindWindow();
  ASSERT_GE(_trace->WaitFor("evt adInterAvailChg", 0, 20s), 0) << _trace->All();
  std::this_thread::sleep_for(1s);

  // Home: the start button starts stage 1.
  ASSERT_TRUE(TapUntil("home.start", "stage load 1")) << _trace->All();
  for (const char* line : {"analytics 10002", "evt nextStage", "stage load 1"})
    EXPECT_GE(_trace->WaitFor(line, 0, 1s), 0) << line;

  // Stage 1: a hold per hook on the play field, timed from the stage's (re)start (the
  // built-in player's best pass, as in scripts/stage1-pass.txt). The pattern passes with
  // every event a few frames late; a later one may miss a swing, the stage then restarts
  // and the pattern is played again.
  struct Step {
    long frame;
    bool down;
  };
  const Step pattern[] = {{2, true},    {82, false},  {90, true},   {149, false}, {156, true},
                          {203, false}, {218, true},  {254, false}, {279, true},  {323, false},
                          {341, true},  {387, false}, {401, true},  {452, false}};
  const testsupport::ScreenPoint play = testsupport::Point("play");
  int start = _trace->WaitFor("stage load 1", 0, 1s);
  bool passed = false;
  for (int attempt = 0; attempt < 6 && !passed; ++attempt) {
    const long base = FrameOf(start);
    for (const Step& step : pattern) {
      ASSERT_TRUE(_trace->WaitFrame(base + step.frame, 10s)) << _trace->All();
      // Each press and lift is seen to reach the hero before the next one is timed.
      const size_t from = _trace->Count();
      if (step.down) {
        Down(play);
      } else {
        Up();
      }
      const char* reached = step.down ? "role hook" : "role release";
      ASSERT_GE(_trace->WaitFor(reached, from, 10s), 0) << reached << "\n" << _trace->All();
    }
    // The first stage line after the (re)start is its pass or its fail.
    const int end = _trace->WaitFor(" stage ", size_t(start) + 1, 20s);
    ASSERT_GE(end, 0) << "neither a pass nor a fail\n" << _trace->All();
    passed = _trace->Line(end).find("stage pass 1") != std::string::npos;
    start = end;
  }
  ASSERT_TRUE(passed) << "stage 1 not passed in 6 attempts\n" << _trace->All();

  // Result panel: next returns to the home panel's pass view.
  ASSERT_GE(_trace->WaitFor("panel open balancePanel", 0, 10s), 0) << _trace->All();
  ASSERT_TRUE(TapUntil("result.next", "panel open mainPanel")) << _trace->All();
  std::this_thread::sleep_for(500ms);

  // Stage select, skin and rank panels: open from the home buttons, shut by their close.
  struct PanelCase {
    const char* name;
    const char* button;
  };
  for (const PanelCase& panel :
       {PanelCase{"starPanel", "home.stars"}, PanelCase{"skinPanel", "home.skins"},
        PanelCase{"rankList", "home.rank"}}) {
    SCOPED_TRACE(panel.name);
    ASSERT_TRUE(TapUntil(panel.button, std::string("panel open ") + panel.name)) << _trace->All();
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(TapUntil("panel.close", std::string("panel close ") + panel.name)) << _trace->All();
    std::this_thread::sleep_for(500ms);
  }
}

}  // namespace
