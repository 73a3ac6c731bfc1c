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
std::function<FrameStep()> gStep;
std::function<int()> gFinish;
std::function<double()> gIdleSeconds;
bool gAsleep = false;
long gWakeTimer = 0;

void WakeUp(void* = nullptr) {
  if (!gAsleep) return;
  gAsleep = false;
  emscripten_clear_timeout(gWakeTimer);
  emscripten_resume_main_loop();
}

void OneFrame() {
  const FrameStep step = gStep();
  if (step == FrameStep::idle) {
    // A still screen: the display's frames go by without a callback until an event (the
    // page wakes the loop) or the still screen's next frame is due.
    const double seconds = gIdleSeconds ? gIdleSeconds() : 0.0;
    if (seconds <= 0) return;
    gAsleep = true;
    emscripten_pause_main_loop();
    gWakeTimer = emscripten_set_timeout(WakeUp, seconds * 1000.0, nullptr);
    return;
  }
  if (step != FrameStep::over) return;
  emscripten_cancel_main_loop();
  const int status = gFinish();
  gStep = nullptr;
  gFinish = nullptr;
  gIdleSeconds = nullptr;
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
  gStep = std::move(step);
  gFinish = std::move(finish);
  gIdleSeconds = std::move(idleSeconds);
  // Frames come from the browser's display loop; nothing after this line runs.
  emscripten_set_main_loop(OneFrame, 0, 1);
  return 0;
#else
  for (FrameStep done = step(); done != FrameStep::over; done = step()) {
    if (done == FrameStep::paused) engine::EventPump::Wait(kPausedWaitMs);
  }
  return finish();
#endif
}
