#pragma once
// Whether the screen stands still, so a windowed app can stop spending a phone's battery on
// it: the render system tells it after every frame whether the picture changed, and once
// nothing has changed for kSettleFrames frames the screen is still. A still screen runs its
// frames (and so its ticks and timers) at a low rate and draws none of them until the
// picture changes; an event wakes it to full rate at once. Off (every frame drawn, none
// waited for) unless the app enables it: headless runs, tests and tools draw as before.
// Static: there is one screen.
namespace engine {

class StillScreen {
 public:
  // Frames with an unchanged picture after which the screen counts as still.
  static constexpr int kSettleFrames = 30;
  // The frame period of a still screen: a few ticks, fewer than a frame may run
  // (Loop::kMaxTicksPerFrame), so play time keeps pace with real time and no tick is dropped.
  static constexpr double kStillFrameSeconds = 5.0 / 60.0;

  static void Enable(bool on);
  static bool enabled();
  // Forgets what was seen (a new run, tests); the enabled flag stays.
  static void Reset();

  // The render system, after a frame: whether its picture differed from the last one drawn.
  static void Drawn(bool changed);
  // An event came (input, a window event): frames at full rate again.
  static void Wake();
  // The picture on the screen may be gone (the window was exposed or resized): the next
  // frame is drawn whatever it holds.
  static void Invalidate();
  // Whether the next frame must be drawn even if its picture is unchanged; reading it
  // clears it.
  static bool TakeInvalid();

  static bool still();
  // The loop's seam: how long the app may wait for an event before its next frame is due,
  // `sinceFrameStart` seconds after the last frame began; 0 when a frame is due now (and
  // always while disabled or not still). A browser's frame callback skips its work while
  // this is above 0.
  static double WaitSeconds(double sinceFrameStart);
};

}  // namespace engine
