#include "engine/render/RenderSystem.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/core/BitHash.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillScreen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr Color kNoCameraColor{0.0f, 0.0f, 0.0f, 1.0f};

struct Shot {
  std::string file;
  std::optional<std::uint64_t> frame;
};

// A renderer found by this frame's walk of the scene.
struct Visible {
  Renderer* renderer;
  int layer;
  std::uint32_t hierarchyIndex;
  bool overlay;  // an overlay renderer, or one under it: drawn in the overlay pass
};

struct State {
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderDevice> device;
  SortingLayers sortingLayers;
  glm::ivec2 askedSize = Window::kDefaultSize;
  glm::ivec2 reportedSize{0, 0};  // last size handed to Input
  int hook = 0;
  bool drewAFrame = false;
  bool shotFailed = false;  // a numbered screenshot could not be written
  std::vector<Shot> shots;
  // Kept between frames so drawing allocates nothing once they have grown.
  std::vector<std::pair<const Node*, bool>> stack;  // node, under an overlay renderer
  std::vector<Visible> visible;
  std::vector<Camera*> cameras;
  std::vector<DrawList> cameraLists;  // one per enabled camera, in drawing order
  DrawList overlay;
  std::uint64_t lastPrint = 0;  // the picture last drawn, while StillScreen is on
  bool printed = false;
};

State& S() {
  static State state;
  return state;
}

// Every active, enabled renderer in depth-first hierarchy order, numbered in that order.
void GatherRenderers(State& s) {
  s.visible.clear();
  s.stack.clear();
  const auto& roots = Scene::Current().roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) s.stack.emplace_back(it->get(), false);
  std::uint32_t index = 0;
  while (!s.stack.empty()) {
    auto [node, overlay] = s.stack.back();
    s.stack.pop_back();
    if (!node->alive() || !node->activeSelf()) continue;
    for (const auto& component : node->components()) {
      if (!component->alive() || !component->enabled()) continue;
      if (auto* renderer = dynamic_cast<Renderer*>(component.get())) overlay |= renderer->overlay();
    }
    for (const auto& component : node->components()) {
      if (!component->alive() || !component->enabled()) continue;
      if (auto* renderer = dynamic_cast<Renderer*>(component.get()))
        s.visible.push_back({renderer, node->layer(), index++, overlay});
    }
    const auto& children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      s.stack.emplace_back(it->get(), overlay);
  }
}

bool CoversTarget(const OrthoCamera& view) {
  return view.PixelRect() == Rect{0.0f, 0.0f, static_cast<float>(view.TargetSize().x),
                                  static_cast<float>(view.TargetSize().y)};
}

// Fills a list from the renderers of one pass: a camera's (those it sees) or the overlay
// pass (every overlay renderer, whatever its layer).
void CollectPass(State& s, DrawList& list, const OrthoCamera& view, bool overlayPass) {
  list.Clear();
  for (const Visible& v : s.visible) {
    if (v.overlay != overlayPass || (!overlayPass && !view.Sees(v.layer))) continue;
    Renderer& r = *v.renderer;
    const DrawKey key{s.sortingLayers.Order(r.sortingLayerName()), r.sortingOrder(),
                      v.hierarchyIndex};
    r.Collect(list, view, key);
  }
}

bool Drawable(const OrthoCamera& view) {
  const Rect pixels = view.PixelRect();
  return pixels.width > 0.0f && pixels.height > 0.0f;
}

// Overlay renderers (screen-space UI) and everything under them go once over every camera,
// through a camera whose world units are the screen's pixels; culling masks do not apply.
OrthoCamera OverlayView(glm::vec2 screen) {
  OrthoCamera pixels;
  pixels.SetTargetSize(screen);
  pixels.SetPosition({screen.x * 0.5f, screen.y * 0.5f, -10.0f});
  pixels.SetOrthographicSize(screen.y * 0.5f);
  return pixels;
}

// Every pass's list of the scene as it stands, nothing drawn yet.
void CollectScene(State& s) {
  GatherRenderers(s);
  Camera::Enabled(s.cameras);
  if (s.cameraLists.size() < s.cameras.size()) s.cameraLists.resize(s.cameras.size());
  for (std::size_t i = 0; i < s.cameras.size(); ++i) {
    const OrthoCamera& view = s.cameras[i]->drawnOrtho();
    if (Drawable(view)) CollectPass(s, s.cameraLists[i], view, false);
  }
  const glm::vec2 screen = s.device->OutputSize();
  s.overlay.Clear();
  if (screen.x > 0.0f && screen.y > 0.0f) CollectPass(s, s.overlay, OverlayView(screen), true);
  // Pointers into the scene are not kept past the frame.
  s.visible.clear();
}

// What the collected frame would show: the cameras' places and backgrounds and every list.
std::uint64_t PrintOf(const State& s) {
  const glm::vec2 screen = s.device->OutputSize();
  std::uint64_t h = HashBits(HashBits(kBitHashSeed, screen.x), screen.y);
  for (std::size_t i = 0; i < s.cameras.size(); ++i) {
    const Camera& camera = *s.cameras[i];
    const OrthoCamera& view = camera.drawnOrtho();
    const Rect pixels = view.PixelRect();
    const Color background = view.BackgroundColor();
    h = HashBits(HashBits(HashBits(HashBits(h, pixels.x), pixels.y), pixels.width), pixels.height);
    h = HashBits(HashBits(HashBits(HashBits(h, background.r), background.g), background.b),
                 background.a);
    h = HashBits(h, static_cast<std::uint32_t>(camera.clear() ? 1 : 0));
    if (Drawable(view)) h = s.cameraLists[i].Fingerprint(h);
  }
  return s.overlay.Fingerprint(h);
}

void DrawCamera(State& s, const Camera& camera, DrawList& list) {
  const OrthoCamera& view = camera.drawnOrtho();
  if (!Drawable(view)) return;
  RenderDevice& device = *s.device;
  const Rect pixels = view.PixelRect();
  // A whole-screen clear is the cheaper operation on every GPU.
  if (camera.clear() && CoversTarget(view)) device.Clear(view.BackgroundColor());
  device.SetViewport(pixels);
  if (camera.clear() && !CoversTarget(view)) device.FillRect(pixels, view.BackgroundColor());
  list.Draw(device);
  device.ResetViewport();
}

// Draws the collected frame into the device's current frame, without presenting.
void DrawCollected(State& s) {
  // Whatever no camera covers is black; a first camera that clears everything does it.
  if (s.cameras.empty() || !s.cameras.front()->clear() ||
      !CoversTarget(s.cameras.front()->ortho())) {
    s.device->Clear(kNoCameraColor);
  }
  for (std::size_t i = 0; i < s.cameras.size(); ++i) DrawCamera(s, *s.cameras[i], s.cameraLists[i]);
  if (s.overlay.Size() != 0) {
    s.overlay.Draw(*s.device);
    s.device->ResetViewport();
  }
  for (DrawList& list : s.cameraLists) list.Clear();
  s.overlay.Clear();
}

// Draws the scene as it stands into the device's current frame, without presenting.
void DrawScene(State& s) {
  CollectScene(s);
  DrawCollected(s);
}

bool Save(State& s, const Shot& shot) {
  if (!s.device) {
    Log("screenshot {}: nothing is drawn (no render device)", shot.file);
    return false;
  }
  return s.device->SaveScreenshot(shot.file);
}

void ReportScreenSize(State& s) {
  const glm::ivec2 size = RenderSystem::ScreenSize();
  if (size == s.reportedSize) return;
  s.reportedSize = size;
  Input::SetScreenSize(size.x, size.y);
}

}  // namespace

bool RenderSystem::Start(const Options& options, std::string* error) {
  Stop();
  State& s = S();
  s.askedSize = options.window.size;
  s.hook = Loop::AddHook(LoopPhase::render, &RenderSystem::RenderFrame);
  std::string reason;
  try {
    s.window = std::make_unique<Window>(options.window);
    RenderDevice::Options device{
        .targetSize = options.targetSize, .vsync = options.vsync, .driver = options.driver};
    // Offscreen, a render target is the one surface whose pixels can be read back at any
    // time, the last frame's included.
    if (s.window->Offscreen() && device.targetSize == glm::ivec2(0)) {
      device.targetSize = s.window->DrawableSize();
    }
    s.device = std::make_unique<RenderDevice>(*s.window, device);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  ReportScreenSize(s);
  if (reason.empty()) return true;
  if (error != nullptr) *error = reason;
  return false;
}

void RenderSystem::Stop() {
  State& s = S();
  if (s.hook != 0) Loop::RemoveHook(s.hook);
  s.hook = 0;
  s.device.reset();
  s.window.reset();
  s.shots.clear();
  s.drewAFrame = false;
  s.shotFailed = false;
  s.printed = false;
  s.cameraLists.clear();
  s.reportedSize = {0, 0};
  s.askedSize = Window::kDefaultSize;
}

RenderDevice* RenderSystem::Device() { return S().device.get(); }
Window* RenderSystem::GetWindow() { return S().window.get(); }

void RenderSystem::SetSortingLayers(const std::vector<std::string>& names) {
  S().sortingLayers = SortingLayers(names);
}

const SortingLayers& RenderSystem::sortingLayers() { return S().sortingLayers; }

glm::ivec2 RenderSystem::ScreenSize() {
  const State& s = S();
  if (s.device) return s.device->OutputSize();
  if (s.window) return s.window->DrawableSize();
  return s.askedSize;
}

void RenderSystem::RequestScreenshot(std::string file, std::optional<std::uint64_t> frame) {
  S().shots.push_back({std::move(file), frame});
}

void RenderSystem::RenderFrame() {
  State& s = S();
  const std::uint64_t frame = Time::frameCount();
  bool shotDue = false;
  for (const Shot& shot : s.shots) shotDue |= shot.frame == frame;
  bool drawn = false;
  if (s.device) {
    CollectScene(s);
    // A still screen keeps the picture it shows: an unchanged frame is neither drawn nor
    // presented, which is where a frame's cost lies.
    bool changed = true;
    if (StillScreen::enabled()) {
      const std::uint64_t print = PrintOf(s);
      changed = !s.printed || print != s.lastPrint;
      s.lastPrint = print;
      s.printed = true;
      StillScreen::Drawn(changed);
      if (StillScreen::TakeInvalid()) changed = true;
    }
    if (changed || shotDue) {
      DrawCollected(s);
      s.drewAFrame = drawn = true;
    } else {
      for (DrawList& list : s.cameraLists) list.Clear();
      s.overlay.Clear();
    }
  }
  for (const Shot& shot : s.shots)
    if (shot.frame == frame && !Save(s, shot)) s.shotFailed = true;
  if (drawn) s.device->Present();
  ReportScreenSize(s);
}

bool RenderSystem::Finish() {
  State& s = S();
  bool ok = !s.shotFailed;
  bool redrawn = false;
  for (const Shot& shot : s.shots) {
    if (shot.frame) {
      if (*shot.frame > Time::frameCount()) {
        Log("screenshot {}: frame {} was never drawn (the run ended at frame {})", shot.file,
            *shot.frame, Time::frameCount());
        ok = false;
      }
      continue;
    }
    if (s.device && !s.drewAFrame) {
      Log("screenshot {}: no frame was drawn", shot.file);
      ok = false;
      continue;
    }
    // A window's back buffer is undefined after Present: draw the unchanged scene again.
    if (s.device && !s.window->Offscreen() && !redrawn) {
      DrawScene(s);
      redrawn = true;
    }
    ok = Save(s, shot) && ok;
  }
  s.shots.clear();
  s.shotFailed = false;
  return ok;
}

}  // namespace engine
