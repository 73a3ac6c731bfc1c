// Preloaded (LD_PRELOAD) into a program to measure it from outside, so the game, an older
// build of it and the bare references are measured alike without knowing:
// - windowed, through window_start: at the first SDL_RenderPresent it prints how long the
//   process took to get there, from the moment the launcher was started
//   (WINDOW_START_T0_NS, CLOCK_MONOTONIC); after WINDOW_START_FRAMES presents it prints the
//   peak resident memory and ends the process;
// - always: at exit, how many SVG rasterisations SDL_image made ("run_probe: svg N"); with
//   RUN_PROBE_SVG_LOG=FILE, one line per rasterisation: a hash of the SVG text (64-bit
//   FNV-1a, hex) and the size made, so a reference can draw the same pictures alike.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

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
  SDL_Surface* surface = real(source, width, height);
  if (const char* log = std::getenv("RUN_PROBE_SVG_LOG"); log != nullptr && surface != nullptr) {
    // Which picture, by a hash of its text, and the size it was drawn at.
    std::vector<char> text(static_cast<std::size_t>(std::max<Sint64>(SDL_RWsize(source), 0)));
    SDL_RWseek(source, 0, RW_SEEK_SET);
    const std::size_t got = SDL_RWread(source, text.data(), 1, text.size());
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < got; ++i)
      hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    if (FILE* out = std::fopen(log, "a")) {
      std::fprintf(out, "%016llx %d %d\n", static_cast<unsigned long long>(hash), surface->w,
                   surface->h);
      std::fclose(out);
    }
  }
  return surface;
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
