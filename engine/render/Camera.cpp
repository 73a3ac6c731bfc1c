/*
 * Keeps a process-wide list of cameras, picks from it, and brings a camera's view up to date on
 * demand. Constructor and destructor maintain the list, which main() and Enabled() scan for usable
 * cameras. Node position and screen size are pulled in by each ortho() call, which the point
 * conversions go through. drawnOrtho() starts from that result but keeps its own in a second
 * object.
 */
#include "engine/render/Camera.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/RectCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Every camera alive, in making order; destroyed ones leave in their destructor.
std::vector<Camera*>& AllCameras() {
  // Made on first use, so it exists before the first camera registers, whatever the order of
  // static initialisation.
  static std::vector<Camera*> cameras;
  return cameras;
}

bool Usable(const Camera* camera) { return camera->alive() && camera->isActiveAndEnabled(); }

}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() { std::erase(AllCameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : AllCameras()) {
    if (!Usable(camera)) continue;
    if (camera->_main) return camera;
    if (first == nullptr) first = camera;
  }
  return first;
}

void Camera::Enabled(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* camera : AllCameras())
    if (Usable(camera)) out.push_back(camera);
  // Insertion sort: stable (the list is in making order) and, unlike std::stable_sort,
  // never allocates; there are only a few cameras.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Camera* camera = out[i];
    std::size_t j = i;
    // Strictly greater, so equal depths never pass each other: 2, 0, 2 becomes 0, 2, 2 with the
    // earlier-made 2 still first.
    for (; j > 0 && out[j - 1]->_depth > camera->_depth; --j) out[j] = out[j - 1];
    out[j] = camera;
  }
}

void Camera::cullingMaskNames(std::vector<std::string> names) {
  std::uint32_t mask = 0;
  for (const std::string& name : names) {
    if (name == "Everything") {
      mask = ~0u;
    } else if (auto layer = Layers::IndexOf(name)) {
      // Layer 3 adds the value 8; the shift needs an index below 32. An empty list leaves the mask
      // 0, so no layer is drawn.
      mask |= 1u << *layer;
    } else {
      Log("camera culling mask: no layer named \"{}\"", name);
    }
  }
  _ortho.SetCullingMask(mask);
}

const OrthoCamera& Camera::ortho() const {
  if (node() != nullptr) _ortho.SetPosition(node()->position());
  _ortho.SetTargetSize(RenderSystem::ScreenSize());
  return _ortho;
}

const OrthoCamera& Camera::drawnOrtho() const {
  // Takes over every setting, then replaces only the position. _drawn is assigned in place, so its
  // address, which IsDrawnView compares, stays the same.
  _drawn = ortho();
  if (node() != nullptr) _drawn.SetPosition(node()->drawnPosition());
  return _drawn;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return ortho().WorldToScreenPoint(world);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ortho().ScreenToWorldPoint(screen);
}

int Camera::pixelWidth() const { return RenderSystem::ScreenSize().x; }

int Camera::pixelHeight() const { return RenderSystem::ScreenSize().y; }

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Setter<float>("orthographicSize", &Camera::orthographicSize)
      .Setter<Rect>("rect", &Camera::rect)
      .Setter<Color>("backgroundColor", &Camera::backgroundColor)
      .Setter<std::vector<std::string>>("cullingMask", &Camera::cullingMaskNames)
      .Field("depth", &Camera::_depth)
      .Field("clear", &Camera::_clear)
      .Field("isMain", &Camera::_main);
}

}  // namespace engine
