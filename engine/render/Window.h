#pragma once
// The game's window: starts SDL's video, opens a resizable, high-DPI aware window, or an
// offscreen one when running headless or when no display can be opened (then it says so in
// one log line). It owns the SDL_Window and nothing drawn; see RenderDevice for that. Once a
// window has opened, SDL's video stays initialised (on the same driver) until the process
// ends, so the driver is chosen once per process.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

class Window {
 public:
  static constexpr glm::ivec2 kDefaultSize{375, 675};

  struct Options {
    glm::ivec2 size = kDefaultSize;  // window size in screen points (--window WxH)
    bool headless = false;           // use the offscreen video driver from the start
    std::string title = {};          // the window's title (the game's name)
  };

  // Throws std::runtime_error with a one-line reason when not even an offscreen window opens.
  explicit Window(const Options& options);
  Window() : Window(Options{}) {}
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when the window is on SDL's offscreen driver: nothing is shown.
  bool Offscreen() const { return _offscreen; }
  // Current size in screen points.
  glm::ivec2 Size() const;
  // Current size of the drawable area in pixels (larger than Size on a high-DPI screen).
  glm::ivec2 DrawableSize() const;
  // Frames per second of the display the window is on; 0 when unknown (offscreen).
  int RefreshRate() const;
  SDL_Window* Native() const { return _window; }

  // "WxH" with positive integers, as on the command line; nothing otherwise.
  static std::optional<glm::ivec2> ParseSize(std::string_view text);

 private:
  // False with `reason` set when SDL cannot start its video or make the window.
  bool Open(const Options& options, std::string& reason);

  SDL_Window* _window = nullptr;
  bool _offscreen = false;
};

}  // namespace engine
