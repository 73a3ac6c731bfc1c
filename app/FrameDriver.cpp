#include "app/FrameDriver.h"

#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/eventloop.h>
#else
#include "engine/render/EventPump.h"
#endif

namespace {

#if defined(__EMSCRIPTEN__)
// The loop the page drives: made once by Run, it lives as long as the page.
struct PageLoop {
  std::function<FrameStep()> step;
  std::function<int()> finish;
  std::function<double()> idleSeconds;
  bool asleep = false;
  long wakeTimer = 0;
};
PageLoop* gLoop = nullptr;  // the page's events reach it through vantorel_page_wake

void WakeUp(void* = nullptr) {
  if (gLoop == nullptr || !gLoop->asleep) return;
  gLoop->asleep = false;
  emscripten_clear_timeout(gLoop->wakeTimer);
  emscripten_resume_main_loop();
}

void OneFrame(void* arg) {
  PageLoop& loop = *static_cast<PageLoop*>(arg);
  const FrameStep step = loop.step();
  if (step == FrameStep::ran || step == FrameStep::idle) {
    // A still screen: the display's frames go by without a callback until an event (the
    // page wakes the loop) or the still screen's next frame is due.
    const double seconds = loop.idleSeconds ? loop.idleSeconds() : 0.0;
    if (seconds <= 0) return;
    loop.asleep = true;
    emscripten_pause_main_loop();
    loop.wakeTimer = emscripten_set_timeout(WakeUp, seconds * 1000.0, nullptr);
    return;
  }
  if (step != FrameStep::over) return;
  emscripten_cancel_main_loop();
  const int status = loop.finish();
  gLoop = nullptr;
  delete &loop;
  emscripten_force_exit(status);
}
#else
// How long a paused (backgrounded) app sleeps between looks at its events.
constexpr int kPausedWaitMs = 100;
#endif

}  // namespace

#if defined(__EMSCRIPTEN__)
extern "C" void vantorel_page_wake() { WakeUp(); }
#endif

int FrameDriver::Run(std::function<FrameStep()> step, std::function<int()> finish,
                     [[maybe_unused]] std::function<double()> idleSeconds) {
#if defined(__EMSCRIPTEN__)
  gLoop = new PageLoop{std::move(step), std::move(finish), std::move(idleSeconds)};
  // Frames come from the browser's display loop; nothing after this line runs.
  emscripten_set_main_loop_arg(OneFrame, gLoop, 0, 1);
  return 0;
#else
  for (FrameStep done = step(); done != FrameStep::over; done = step()) {
    if (done == FrameStep::paused) engine::EventPump::Wait(kPausedWaitMs);
  }
  return finish();
#endif
}
