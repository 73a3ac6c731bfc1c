#pragma once
// The frame's drawing: owns the window and the render device, and in the loop's render phase
// draws every enabled camera in depth order (clearing its viewport, then every active,
// enabled renderer on a layer it sees, in sorting order), then the overlay renderers (screen
// UI) over all of them in screen pixels, writes due screenshots and presents. Renderers draw
// through their Collect, so new kinds need no change here. Without a device (none could be made, or
// Start was not called) frames run and draw nothing. Static: there is one screen. Keeps its buffers
// between frames, so a frame with no more renderers than the last allocates nothing.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "engine/render/Window.h"

namespace engine {

class RenderDevice;

class RenderSystem {
 public:
  struct Options {
    Window::Options window;       // size, headless
    glm::ivec2 targetSize{0, 0};  // pixels of an offscreen target; (0, 0): the window's size
                                  // when offscreen (headless), else the window itself
    bool vsync = false;           // wait for the display at Present (windowed play)
    std::string driver;           // SDL render driver; empty: GL, else the software one
  };

  // Opens the window and the device and adds the render hook to the loop (again after a
  // Stop or Loop::ClearHooks). False with `error` set when either fails; a window that did
  // open is kept (events and the screen size still work) and the hook is added regardless,
  // so the game runs without drawing.
  static bool Start(const Options& options, std::string* error);
  // Closes the device and the window and removes the hook; pending screenshots are dropped.
  static void Stop();
  static RenderDevice* Device();
  static Window* GetWindow();

  // Sorting layers in drawing order; "Default" is added at the front when not named.
  static void SetSortingLayers(const std::vector<std::string>& names);
  static const SortingLayers& sortingLayers();

  // Pixels of the screen being drawn: the device's output, else the window's drawable area,
  // else the size Start was asked for (375 x 675 before any Start and after Stop).
  static glm::ivec2 ScreenSize();

  // Saves frame `frame` (Time::frameCount()) as PNG once it is drawn, before it is shown; no
  // frame: the last frame drawn, written by Finish.
  static void RequestScreenshot(std::string file, std::optional<std::uint64_t> frame);
  // End of the run: writes the last-frame screenshots (and says which numbered frames never
  // came). False when any requested screenshot could not be written.
  static bool Finish();

  // One frame's drawing, screenshots and Present; the render hook calls it.
  static void RenderFrame();
};

}  // namespace engine
