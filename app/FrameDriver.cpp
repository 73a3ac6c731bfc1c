#include "app/FrameDriver.h"

#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include "engine/render/EventPump.h"
#endif

namespace {

#if defined(__EMSCRIPTEN__)
std::function<FrameStep()> gStep;
std::function<int()> gFinish;

void OneFrame() {
  if (gStep() != FrameStep::over) return;
  emscripten_cancel_main_loop();
  const int status = gFinish();
  gStep = nullptr;
  gFinish = nullptr;
  emscripten_force_exit(status);
}
#else
// How long a paused (backgrounded) app sleeps between looks at its events.
constexpr int kPausedWaitMs = 100;
#endif

}  // namespace

int FrameDriver::Run(std::function<FrameStep()> step, std::function<int()> finish) {
#if defined(__EMSCRIPTEN__)
  gStep = std::move(step);
  gFinish = std::move(finish);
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
