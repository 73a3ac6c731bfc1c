/*
 * Drains SDL's queue into the app and pointer handlers, and latches a quit request in a flag that
 * stays set until Reset.
 */
#include "engine/render/EventPump.h"

#include <SDL.h>

#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

bool gQuit = false;

void Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    gQuit = true;
    return;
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

bool EventPump::Wait(int timeoutMs) {
  SDL_Event event;
  // Handles the event that ended the sleep; Poll then takes the rest of the queue.
  if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) Handle(event);
  return Poll();
}

bool EventPump::quitRequested() { return gQuit; }

void EventPump::RequestQuit() { gQuit = true; }

void EventPump::Reset() { gQuit = false; }

}  // namespace engine
