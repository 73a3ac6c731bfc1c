/*
 * Pauses the loop when SDL reports the app backgrounded, minimised or unfocused and resumes it on
 * the opposite events; true means the event was one of these, even if nothing changed.
 */
#include "engine/input/AppEvents.h"

#include <SDL.h>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"

namespace engine {

bool AppEvents::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(true);
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(false);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void AppEvents::SetPaused(bool paused) {
  // Focus loss followed by minimising asks twice; the second ends here.
  if (paused == Loop::paused()) return;
  // The finger that was down is not down any more when the app comes back.
  if (paused) Input::CancelPointers();
  // Comes after the cancel, so the pause listener runs with the pointers already cancelled.
  Loop::Pause(paused);
}

}  // namespace engine
