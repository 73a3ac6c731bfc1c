#pragma once
// The device screen's platform settings that the game asks for. Only the sleep time-out for
// now: whether the display may dim and lock while the game runs.
namespace engine {

class Screen {
 public:
  // The sleep time-out that keeps the display awake for as long as the game runs.
  static constexpr int neverSleep = -1;

  // neverSleep keeps the display awake; any other value lets the system's own time-out
  // apply. Takes effect at once when video is up, and at video start otherwise.
  static void sleepTimeout(int value);
  static int sleepTimeout();
};

}  // namespace engine
