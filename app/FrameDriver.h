#pragma once
// Drives the app's frame loop the platform's way: the desktop runs it to its end; the browser
// takes one pass a display frame from its own loop, for control must go back to the page.
#include <functional>

// What one pass of the frame loop did: ran a frame, found the app in the background, found a
// still screen with nothing due yet (only in the browser, whose display frames keep coming),
// or ended.
enum class FrameStep { ran, paused, idle, over };

class FrameDriver {
 public:
#if defined(__EMSCRIPTEN__)
  static constexpr bool kPacedByHost = true;
#else
  static constexpr bool kPacedByHost = false;
#endif

  // Runs `step` until it is over, then `finish` (the quit path), whose status it returns. In
  // the browser it returns at once and the page's frames go on; the program ends with the
  // status `finish` gives. After an idle step the browser asks no display frame for
  // `idleSeconds` (or until the page calls vantorel_page_wake on an event).
  static int Run(std::function<FrameStep()> step, std::function<int()> finish,
                 std::function<double()> idleSeconds = {});
};

#if defined(__EMSCRIPTEN__)
// The page's events (touch, keys, resizing, coming back into sight) wake a sleeping loop.
extern "C" void vantorel_page_wake();
#endif
