#include "engine/platform/Screen.h"

#include <SDL.h>

namespace engine {
namespace {
// The system's own setting until the game asks for something else.
int gSleepTimeout = -2;
}  // namespace

void Screen::sleepTimeout(int value) {
  gSleepTimeout = value;
  const bool awake = value == neverSleep;
  // The hint covers a video subsystem started later; the calls one that runs already (and
  // do nothing otherwise).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, awake ? "0" : "1");
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

int Screen::sleepTimeout() { return gSleepTimeout; }

}  // namespace engine
