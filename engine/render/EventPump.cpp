#include "engine/render/EventPump.h"

#include <SDL.h>

#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"
#include "engine/render/StillScreen.h"

namespace engine {
namespace {

bool gQuit = false;

void Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    gQuit = true;
    return;
  }
  // Whatever comes may change the picture: a still screen looks at once. One that the
  // window system may have spoilt is drawn again.
  StillScreen::Wake();
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        StillScreen::Invalidate();
        break;
      default:
        break;
    }
  }
  if (AppEvents::HandleEvent(event)) return;
  Input::HandleEvent(event);
}

}  // namespace

bool EventPump::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
  return !gQuit;
}

bool EventPump::Wait(int timeoutMs, bool* woken) {
  SDL_Event event;
  const bool got = SDL_WaitEventTimeout(&event, timeoutMs) != 0;
  if (got) Handle(event);
  if (woken != nullptr) *woken = got;
  return Poll();
}

bool EventPump::quitRequested() { return gQuit; }

void EventPump::RequestQuit() { gQuit = true; }

void EventPump::Reset() { gQuit = false; }

}  // namespace engine
