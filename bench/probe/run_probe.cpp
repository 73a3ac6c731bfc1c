// Preloaded (LD_PRELOAD) into a program to measure it from outside, so the game, an older
// build of it and the bare references are measured alike without knowing:
// - windowed, through window_start: at the first SDL_RenderPresent it prints how long the
//   process took to get there, from the moment the launcher was started
//   (WINDOW_START_T0_NS, CLOCK_MONOTONIC); after WINDOW_START_FRAMES presents it prints the
//   peak resident memory and ends the process;
// - always: at exit, how many SVG rasterisations SDL_image made ("run_probe: svg N").
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long EnvNumber(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::atoll(text) : fallback;
}

std::atomic<long long> gSvg{0};

__attribute__((destructor)) void ReportSvg() {
  std::fprintf(stderr, "run_probe: svg %lld\n", gSvg.load());
}

}  // namespace

extern "C" SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* source, int width, int height) {
  using Load = SDL_Surface* (*)(SDL_RWops*, int, int);
  static const auto real = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "IMG_LoadSizedSVG_RW"));
  ++gSvg;
  return real(source, width, height);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static long long presents = 0;
  real(renderer);
  ++presents;
  if (std::getenv("WINDOW_START_T0_NS") == nullptr) return;
  if (presents == 1) {
    const long long t0 = EnvNumber("WINDOW_START_T0_NS", 0);
    std::fprintf(stderr, "window_start: first present %.1f ms\n", (NowNs() - t0) / 1e6);
  }
  if (presents >= EnvNumber("WINDOW_START_FRAMES", 60)) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "window_start: peak rss %.1f MB after %lld presents\n",
                 usage.ru_maxrss / 1024.0, presents);
    std::fflush(stderr);
    _exit(0);
  }
}
