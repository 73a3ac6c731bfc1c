// Preloaded (LD_PRELOAD) into a program to measure it from outside, so the game, an older
// build of it and the bare references are measured alike without knowing:
// - windowed, through window_start: at the first SDL_RenderPresent it prints how long the
//   process took to get there, from the moment the launcher was started
//   (WINDOW_START_T0_NS, CLOCK_MONOTONIC); after WINDOW_START_FRAMES presents, or
//   WINDOW_START_SECONDS (3) after the first for a program that stops presenting on a still
//   screen, it prints the peak resident memory and ends the process;
// - with RUN_PROBE_MEASURE="WARM SECONDS": WARM seconds after the first present it starts
//   counting, and SECONDS later prints the process's CPU share of one core over them, the
//   presents and the draw calls per present, and the process CPU time per presented frame
//   (p50, p99), then ends the process: a still screen, play and a bare program measured
//   alike. A program that no longer presents still gets its figures. With
//   RUN_PROBE_DRAWLIST=FILE it writes the textured quads drawn for the present the
//   measuring starts at into FILE, one "copy" line each (texture size, blend mode, alpha and
//   colour mods, scale mode, source and target rectangles, angle, flip), for bare_window to draw
//   alike.
// - always: at exit, how many SVG rasterisations SDL_image made ("run_probe: svg N"); with
//   RUN_PROBE_SVG_LOG=FILE, one line per rasterisation: a hash of the SVG text (64-bit
//   FNV-1a, hex) and the size made, so a reference can draw the same pictures alike.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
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

long long CpuNs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The measuring window of RUN_PROBE_MEASURE.
struct Measure {
  std::mutex mutex;
  bool counting = false;
  long long presents = 0;
  long long draws = 0;
  long long lastCpu = 0;  // process CPU at the last present
  std::vector<long long> frameCpu;
};
Measure gMeasure;
std::atomic<long long> gDrawsSincePresent{0};

double Quantile(std::vector<long long> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))] / 1e6;
}

void MeasureFrom(double warm, double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(warm));
  const long long wall0 = NowNs();
  long long cpu0 = 0;
  {
    std::lock_guard<std::mutex> lock(gMeasure.mutex);
    cpu0 = CpuNs(CLOCK_PROCESS_CPUTIME_ID);
    gMeasure.counting = true;
    gMeasure.lastCpu = cpu0;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  std::lock_guard<std::mutex> lock(gMeasure.mutex);
  const double wall = (NowNs() - wall0) / 1e9;
  const double cpu = (CpuNs(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / 1e9;
  const long long presents = gMeasure.presents;
  std::fprintf(stderr,
               "run_probe: cpu %.2f %% over %.1f s, presents %lld, draws per present %.1f, "
               "frame cpu p50 %.3f ms p99 %.3f ms\n",
               100.0 * cpu / wall, wall, presents,
               presents > 0 ? static_cast<double>(gMeasure.draws) / presents : 0.0,
               Quantile(gMeasure.frameCpu, 0.5), Quantile(gMeasure.frameCpu, 0.99));
  std::fflush(stderr);
  _exit(0);
}

// The quads of one frame, kept for RUN_PROBE_DRAWLIST: recording from the first present of
// the measuring window to the next.
std::atomic<int> gRecord{0};  // 0 not yet, 1 recording, 2 written
std::vector<std::string> gRecorded;

void Record(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
            SDL_RendererFlip flip) {
  if (gRecord.load() != 1 || t == nullptr || dst == nullptr) return;
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(t, &blend);
  Uint8 alpha = 255, r = 255, g = 255, b = 255;
  SDL_GetTextureAlphaMod(t, &alpha);
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(t, &scale);
  const SDL_Rect whole{0, 0, w, h};
  const SDL_Rect& from = src != nullptr ? *src : whole;
  char line[256];
  std::snprintf(line, sizeof line,
                "copy %d %d %d %d %d %d %d %d %d %d %d %.2f %.2f %.2f %.2f %.3f %d %d", w, h,
                static_cast<int>(blend), alpha, r, g, b, from.x, from.y, from.w, from.h, dst->x,
                dst->y, dst->w, dst->h, angle, static_cast<int>(flip), static_cast<int>(scale));
  gRecorded.emplace_back(line);
}

void CountPresent() {
  const long long draws = gDrawsSincePresent.exchange(0);
  static bool started = false;
  if (!started) {
    started = true;
    double warm = 0, seconds = 0;
    if (const char* text = std::getenv("RUN_PROBE_MEASURE");
        text != nullptr && std::sscanf(text, "%lf %lf", &warm, &seconds) == 2) {
      std::thread(MeasureFrom, warm, seconds).detach();
    }
  }
  std::lock_guard<std::mutex> lock(gMeasure.mutex);
  if (!gMeasure.counting) return;
  if (const char* file = std::getenv("RUN_PROBE_DRAWLIST"); file != nullptr) {
    if (gRecord.load() == 1) {
      if (FILE* out = std::fopen(file, "w")) {
        for (const std::string& line : gRecorded) std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
      }
      gRecord = 2;
    } else if (gRecord.load() == 0) {
      gRecord = 1;
    }
  }
  const long long cpu = CpuNs(CLOCK_PROCESS_CPUTIME_ID);
  gMeasure.frameCpu.push_back(cpu - gMeasure.lastCpu);
  gMeasure.lastCpu = cpu;
  ++gMeasure.presents;
  gMeasure.draws += draws;
}

// The draw calls the game and the bare references make, one textured quad each.
template <typename... Args>
int CountedDraw(const char* name, Args... args) {
  using Draw = int (*)(Args...);
  static thread_local Draw real = nullptr;
  if (real == nullptr) real = reinterpret_cast<Draw>(dlsym(RTLD_NEXT, name));
  ++gDrawsSincePresent;
  return real(args...);
}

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

namespace {

void PrintPeakAndEnd(long long presents) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "window_start: peak rss %.1f MB after %lld presents\n",
               usage.ru_maxrss / 1024.0, presents);
  std::fflush(stderr);
  _exit(0);
}

std::atomic<long long> gPresents{0};

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  const long long presents = ++gPresents;
  CountPresent();
  if (std::getenv("WINDOW_START_T0_NS") == nullptr) return;
  if (presents == 1) {
    const long long t0 = EnvNumber("WINDOW_START_T0_NS", 0);
    std::fprintf(stderr, "window_start: first present %.1f ms\n", (NowNs() - t0) / 1e6);
    // A program that stops presenting once its screen stands still is read after a while.
    std::thread([] {
      std::this_thread::sleep_for(std::chrono::seconds(EnvNumber("WINDOW_START_SECONDS", 3)));
      PrintPeakAndEnd(gPresents.load());
    }).detach();
  }
  if (presents >= EnvNumber("WINDOW_START_FRAMES", 60)) PrintPeakAndEnd(presents);
}

extern "C" int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                              const SDL_Rect* dst) {
  return CountedDraw("SDL_RenderCopy", r, t, src, dst);
}

extern "C" int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                               const SDL_FRect* dst) {
  Record(t, src, dst, 0.0, SDL_FLIP_NONE);
  return CountedDraw("SDL_RenderCopyF", r, t, src, dst);
}

extern "C" int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                                 const SDL_FRect* dst, double angle, const SDL_FPoint* center,
                                 SDL_RendererFlip flip) {
  Record(t, src, dst, angle, flip);
  return CountedDraw("SDL_RenderCopyExF", r, t, src, dst, angle, center, flip);
}
