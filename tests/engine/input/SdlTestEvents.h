#pragma once
// Real SDL events for the input tests: built here, pushed onto SDL's queue, polled back and
// handed to the engine as the app's event pump does.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"

namespace testing_input {

// SDL with the video subsystem (the offscreen driver, from the test environment), once.
inline void InitSdl() {
  engine::Input::SetSdlHints();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
}

inline SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7,
                        SDL_TouchID device = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

inline SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

inline SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Pushes the events and runs the app's pump over SDL's queue.
inline void PushAndPump(const std::vector<SDL_Event>& events) {
  for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    engine::AppEvents::HandleEvent(e);
    engine::Input::HandleEvent(e);
  }
}

}  // namespace testing_input
