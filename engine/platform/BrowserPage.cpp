#include "engine/platform/BrowserPage.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>

#include <initializer_list>

extern "C" {

void vantorel_page_hidden(int hidden) {
  SDL_Event e{};
  e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
}

// As the back key of a phone reaches SDL (Escape on the keyboard works as it is).
void vantorel_page_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
  }
}
}
#endif
