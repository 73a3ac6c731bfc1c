#pragma once
// What happens when the window's display goes away under the game (the X server ends, or the
// connection to it breaks). Xlib's own fatal path prints its report and calls exit() from
// inside the library call that failed: every exit handler and static destructor then runs
// while the frame is half done, which can corrupt the heap. Watched, a lost display instead
// runs the last words (the app closes its store and says why in one line), flushes stdout and
// ends the process at once with _exit, so nothing else runs. Main thread only; nothing is
// watched on drivers other than X11.
#include <functional>

namespace engine {

class DisplayLoss {
 public:
  // The exit status of a process whose display was lost.
  static constexpr int kExitStatus = 1;

  // Runs when the display is lost, just before the process ends; replaces any before it.
  static void OnLoss(std::function<void()> lastWords);
  // Hooks into the X display SDL's video uses; a no-op unless SDL runs on X11. Call once a
  // window is open (SDL loads Xlib with its video driver). Idempotent.
  static void Watch();
};

}  // namespace engine
