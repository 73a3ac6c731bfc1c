// The bare reference for a windowed start: plain SDL opening a window of the game's size
// with the game's renderer, loading the files the game loads before its first frame (the
// list comes from bench/window-start, which records what the game opens and the sizes it
// rasterises its pictures at), making a texture of every picture at those sizes, a line of
// text in every font and a chunk of every sound, and drawing all the pictures every frame
// until it is stopped. LIST lines: "FILE" or, for an SVG, "FILE WIDTH HEIGHT". With QUADS,
// every frame makes that many draw calls instead, going round the pictures (the game's
// count of quads); with HZ, frames are held to that rate as the game holds its own; with
// DRAWLIST (the run probe's record of one of the game's frames), every frame draws those
// quads, with textures of their sizes, blend, scale and colour modes, instead.
//   bare_window LIST [WxH] [QUADS] [HZ] [DRAWLIST]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_window LIST [WxH]\n");
    return 2;
  }
  int width = 375, height = 675;
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
  const long quads = argc > 3 ? std::atol(argv[3]) : 0;
  const long hz = argc > 4 ? std::atol(argv[4]) : 0;
  const char* drawList = argc > 5 ? argv[5] : nullptr;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Init();
  Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        width, height, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                 SDL_RENDERER_TARGETTEXTURE)
                        : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<SDL_Texture*> textures;
  std::vector<Mix_Chunk*> sounds;
  std::vector<TTF_Font*> fonts;
  std::ifstream list(argv[1]);
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    std::string file;
    int svgWidth = 0, svgHeight = 0;
    words >> file >> svgWidth >> svgHeight;
    if (EndsWith(file, ".svg")) {
      SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
      SDL_Surface* surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, svgWidth, svgHeight) : nullptr;
      if (rw != nullptr) SDL_RWclose(rw);
      if (surface == nullptr) continue;
      textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
      SDL_FreeSurface(surface);
    } else if (EndsWith(file, ".png")) {
      SDL_Surface* surface = IMG_Load(file.c_str());
      if (surface == nullptr) continue;
      textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
      SDL_FreeSurface(surface);
    } else if (EndsWith(file, ".ttf") || EndsWith(file, ".ttc")) {
      TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
      if (font == nullptr) continue;
      fonts.push_back(font);
      SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Vantorel 0123", {255, 255, 255, 255});
      if (line != nullptr) textures.push_back(SDL_CreateTextureFromSurface(renderer, line));
      SDL_FreeSurface(line);
    } else if (EndsWith(file, ".ogg") || EndsWith(file, ".wav")) {
      if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str())) sounds.push_back(chunk);
    }
  }
  std::erase(textures, nullptr);
  struct Quad {
    SDL_Texture* texture;
    int blend, alpha, r, g, b;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    int flip;
    int scale;
  };
  std::vector<Quad> quadList;
  std::vector<std::pair<std::pair<int, int>, SDL_Texture*>> sized;  // one texture per size
  if (drawList != nullptr) {
    std::ifstream in(drawList);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string kind;
      int w = 0, h = 0;
      Quad q{};
      words >> kind >> w >> h >> q.blend >> q.alpha >> q.r >> q.g >> q.b >> q.src.x >> q.src.y >>
          q.src.w >> q.src.h >> q.dst.x >> q.dst.y >> q.dst.w >> q.dst.h >> q.angle >> q.flip >>
          q.scale;
      if (kind != "copy" || w <= 0 || h <= 0) continue;
      for (auto& [size, texture] : sized)
        if (size == std::make_pair(w, h)) q.texture = texture;
      if (q.texture == nullptr) {
        q.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h, 0xc0ffffffu);
        SDL_UpdateTexture(q.texture, nullptr, pixels.data(), w * 4);
        sized.push_back({{w, h}, q.texture});
        textures.push_back(q.texture);
      }
      quadList.push_back(q);
    }
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point frameStart = Clock::now();
  for (bool running = true; running;) {
    for (SDL_Event event; SDL_PollEvent(&event);)
      if (event.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
    SDL_RenderClear(renderer);
    if (!quadList.empty()) {
      for (const Quad& q : quadList) {
        SDL_SetTextureBlendMode(q.texture, static_cast<SDL_BlendMode>(q.blend));
        SDL_SetTextureScaleMode(q.texture, static_cast<SDL_ScaleMode>(q.scale));
        SDL_SetTextureAlphaMod(q.texture, static_cast<Uint8>(q.alpha));
        SDL_SetTextureColorMod(q.texture, static_cast<Uint8>(q.r), static_cast<Uint8>(q.g),
                               static_cast<Uint8>(q.b));
        SDL_RenderCopyExF(renderer, q.texture, &q.src, &q.dst, q.angle, nullptr,
                          static_cast<SDL_RendererFlip>(q.flip));
      }
    } else if (quads <= 0 || textures.empty()) {
      for (SDL_Texture* texture : textures) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    } else {
      for (long i = 0; i < quads; ++i) {
        const SDL_Rect place{static_cast<int>(i * 37 % width), static_cast<int>(i * 53 % height),
                             width / 4, height / 8};
        SDL_RenderCopy(renderer, textures[static_cast<std::size_t>(i) % textures.size()], nullptr,
                       &place);
      }
    }
    SDL_RenderPresent(renderer);
    if (hz > 0) {
      frameStart +=
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
      if (Clock::now() < frameStart) {
        std::this_thread::sleep_until(frameStart);
      } else {
        frameStart = Clock::now();
      }
    }
  }
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  for (Mix_Chunk* chunk : sounds) Mix_FreeChunk(chunk);
  for (TTF_Font* font : fonts) TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  Mix_CloseAudio();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
