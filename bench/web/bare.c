/* The reference for the page's frame times: a bare SDL page of the same canvas, with the same
   renderer, drawing a few hundred rectangles a frame from the browser's own frame loop. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int frame;

static void OneFrame(void) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_SetRenderDrawColor(renderer, 40, 44, 52, 255);
  SDL_RenderClear(renderer);
  for (int i = 0; i < 300; ++i) {
    SDL_Rect r = {(i * 37 + frame * 3) % (w > 0 ? w : 1), (i * 53) % (h > 0 ? h : 1), 60, 40};
    SDL_SetRenderDrawColor(renderer, (Uint8)(i * 7), (Uint8)(i * 13), 200, 255);
    SDL_RenderFillRect(renderer, &r);
  }
  SDL_RenderPresent(renderer);
  ++frame;
}

int main(void) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 375,
                                        675, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                                 SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  emscripten_set_main_loop(OneFrame, 0, 1);
  return 0;
}
