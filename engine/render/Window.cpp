#include "engine/render/Window.h"

#include <SDL.h>

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/DisplayLoss.h"

namespace engine {

namespace {

constexpr const char* kOffscreenDriver = "offscreen";

bool OnOffscreenDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, kOffscreenDriver) == 0;
}

// Without a runtime folder no Wayland display can be reached, and libwayland says so on
// stderr when SDL tries it: SDL is asked for X11 alone (the offscreen fallback follows).
void SkipUnreachableWayland() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("WAYLAND_DISPLAY") || (runtime && *runtime))
    return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
}

}  // namespace

Window::Window(const Options& options) {
  if (options.headless) SDL_setenv("SDL_VIDEODRIVER", kOffscreenDriver, 1);
  SkipUnreachableWayland();
  std::string reason;
  if (Open(options, reason)) return;
  if (OnOffscreenDriver() || options.headless) {
    throw std::runtime_error("cannot open an offscreen window: " + reason);
  }
  Log("no display ({}), rendering offscreen", reason);
  // Setting the variable (not only a hint) keeps every later SDL user on the same driver.
  SDL_setenv("SDL_VIDEODRIVER", kOffscreenDriver, 1);
  if (!Open(options, reason))
    throw std::runtime_error("cannot open an offscreen window: " + reason);
}

bool Window::Open(const Options& options, std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y, flags);
  if (_window == nullptr) {
    // Without GL the software renderer can still draw into a plain window.
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.x, options.size.y, flags & ~SDL_WINDOW_OPENGL);
  }
  if (_window == nullptr) {
    reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  _offscreen = OnOffscreenDriver();
  // From the first window on, a display that goes away ends the game the safe way.
  DisplayLoss::Watch();
  // The first window keeps SDL's video and the GL library up for the rest of the process:
  // reopening a window (tests, a restart) reloads no driver, and the GL driver's own
  // allocations stay reachable instead of being dropped, unfreed, at unload.
  static bool kept = false;
  if (!kept) {
    kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (SDL_GetWindowFlags(_window) & SDL_WINDOW_OPENGL) SDL_GL_LoadLibrary(nullptr);
  }
  return true;
}

Window::~Window() {
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(_window, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSizeInPixels(_window, &size.x, &size.y);
  return size;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (_offscreen || SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::optional<glm::ivec2> Window::ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  glm::ivec2 size{0, 0};
  const auto parse = [](std::string_view part, int& out) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc{} && end == part.data() + part.size() && out > 0;
  };
  if (!parse(text.substr(0, x), size.x) || !parse(text.substr(x + 1), size.y)) return std::nullopt;
  return size;
}

}  // namespace engine
