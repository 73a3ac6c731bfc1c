/*
 * Fits a tree of UI elements to the screen or to a camera's view and emits it into a draw list.
 * Refresh takes the pixel rectangle, settles the scale factor, sizes the root rect, places the
 * node over those pixels and lays out the subtree. Collect refreshes first, then walks the
 * elements, switching clip rectangles as it goes and letting each graphic emit itself.
 * Constructors and destructors maintain a static list, from which Enabled picks the canvases to
 * use and puts them in order. Canvases below another canvas are left out of all three.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <tuple>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiPointer.h"

namespace engine {

namespace {

// Every canvas alive, in making order; destroyed ones leave in their destructor.
std::vector<Canvas*>& AllCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The pixel rectangle the screen points of a world quad cover.
Rect ScreenBounds(const OrthoCamera& camera, const std::array<glm::vec3, 4>& corners) {
  // Starts inside out, so the first corner sets both bounds.
  glm::vec2 lo{INFINITY}, hi{-INFINITY};
  for (const glm::vec3& corner : corners) {
    const glm::vec2 p{camera.WorldToScreenPoint(corner)};
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.Right(), b.Right());
  const float y1 = std::min(a.Top(), b.Top());
  // Rectangles that do not meet give size 0, not a negative one: spans 0 to 10 and 20 to 30 give
  // x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Canvas::Canvas() { AllCanvases().push_back(this); }

Canvas::~Canvas() { std::erase(AllCanvases(), this); }

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  DescribeRenderer(t);
  t.Field("renderMode", &Canvas::_renderMode)
      .Field("camera", &Canvas::_camera)
      .Setter<std::string>("cameraName", &Canvas::cameraName)
      .Field("planeDistance", &Canvas::_planeDistance)
      .Setter<float>("scaleFactor", static_cast<void (Canvas::*)(float)>(&Canvas::scaleFactor));
}

void Canvas::Awake() {
  UiPointer::EnsureInstalled();
  node()->GetOrAddComponent<RectTransform>();
  Refresh();
}

void Canvas::scaleFactor(float v) {
  // Zero, negative, infinite and NaN values are ignored and the old factor stays, because the
  // canvas size is divided by it.
  if (v > 0.0f && std::isfinite(v)) _scaleFactor = v;
}

Camera* Canvas::viewCamera() const {
  if (_renderMode != CanvasRenderMode::camera) return nullptr;
  // The search repeats on each call until a node of that name with a camera turns up; from then on
  // the stored camera is used.
  if (!_camera && !_cameraName.empty()) {
    // A camera in another root of the scene is found by name once it is there.
    if (Node* n = Scene::Current().FindActive(_cameraName)) _camera = n->GetComponent<Camera>();
  }
  Camera* camera = _camera.get();
  // With a disabled camera the canvas behaves as if it had none: callers get null and fall back to
  // screen pixels.
  return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

const OrthoCamera* Canvas::viewOrtho() const {
  const Camera* camera = viewCamera();
  return camera ? &camera->ortho() : nullptr;
}

Rect Canvas::pixelRect() const {
  if (const OrthoCamera* camera = viewOrtho()) return camera->PixelRect();
  const glm::vec2 screen = RenderSystem::ScreenSize();
  return {0.0f, 0.0f, screen.x, screen.y};
}

glm::vec2 Canvas::size() const {
  const Rect pixels = pixelRect();
  return glm::vec2(pixels.width, pixels.height) / _scaleFactor;
}

bool Canvas::nested() const {
  const Node* n = node();
  // The search starts at the parent, since from the node itself it would find this canvas.
  return n && n->parent() && Of(n->parent());
}

void Canvas::Refresh() {
  Node* n = node();
  if (!n || !alive() || nested()) return;
  RectTransform* rect = n->GetOrAddComponent<RectTransform>();
  const Rect pixels = pixelRect();
  if (const CanvasScaler* scaler = n->GetComponent<CanvasScaler>();
      scaler && scaler->isActiveAndEnabled()) {
    // Must come before the root rect is sized, which divides by the factor: 1080 x 1920 pixels at
    // factor 2 give a rect of 540 x 960.
    _scaleFactor = scaler->ScaleFactorFor({pixels.width, pixels.height});
  }
  rect->DriveAsCanvasRoot(glm::vec2(pixels.width, pixels.height) / _scaleFactor);

  const glm::vec2 centre{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
  const glm::vec3 position = ScreenToWorld(centre);
  float scale = _scaleFactor;
  if (const OrthoCamera* camera = viewOrtho()) {
    const float pixelsPerUnit = camera->PixelsPerUnit();
    // Under a camera the node lives in world units, so factor 2 at 100 pixels per unit becomes a
    // scale of 0.02.
    if (pixelsPerUnit > 0.0f) scale /= pixelsPerUnit;
  }
  // Written only on a change: every write tells the whole tree's transform watchers.
  const glm::vec3 parentScale = n->parent() ? n->parent()->lossyScale() : glm::vec3(1.0f);
  // Dividing by the parent's scale cancels it: a wanted 0.02 under a parent scaled by 2 is written
  // as 0.01.
  const glm::vec3 localScale{scale / parentScale.x, scale / parentScale.y, 1.0f / parentScale.z};
  if (n->localScale() != localScale) n->localScale(localScale);
  if (n->rotation() != glm::quat(1, 0, 0, 0)) n->rotation(glm::quat(1, 0, 0, 0));
  if (n->position() != position) n->position(position);
  rect->LayoutSubtree();
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 screen) const {
  if (const OrthoCamera* camera = viewOrtho()) {
    return camera->ScreenToWorldPoint(glm::vec3(screen, _planeDistance));
  }
  // Without a camera one world unit is one pixel, on the plane z = 0.
  return glm::vec3(screen, 0.0f);
}

const CanvasElements& Canvas::Elements() {
  _elements.Build(node());
  return _elements;
}

void Canvas::Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) {
  // A camera canvas draws in its own camera's pass only.
  const Camera* own = viewCamera();
  if ((own && !own->IsDrawnView(&camera)) || nested()) return;
  // Layout has to be current before the walk below, which reads the clip rects' world corners.
  Refresh();
  const CanvasElements& walk = Elements();

  const Rect view = camera.PixelRect();
  _clipPixels.clear();
  for (const CanvasElements::Clip& clip : walk.clips()) {
    // Relies on a clip's parent standing earlier in the list, so its pixel rectangle is already
    // there. That one is cut to its own parent in turn, so a nested clip can never show more than
    // the ones around it.
    const Rect outer = clip.parent >= 0 ? _clipPixels[static_cast<std::size_t>(clip.parent)] : view;
    _clipPixels.push_back(Intersect(outer, ScreenBounds(camera, clip.rect->GetWorldCorners())));
  }

  UiDrawContext context{list, camera, key, referencePixelsPerUnit()};
  int current = -1;
  for (const CanvasElements::Element& element : walk.elements()) {
    // A clip is added only where it changes, with -1 for the whole view. Elements with clips -1,
    // 0, 0, -1 add two: clip 0 before the second and the view before the last.
    if (element.clip != current) {
      current = element.clip;
      list.AddClip(key, current >= 0 ? _clipPixels[static_cast<std::size_t>(current)] : view);
    }
    for (const auto& component : element.node->components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (graphic && graphic->alive() && graphic->enabled()) graphic->Emit(context);
    }
  }
  // Puts the full view back, so that the last element's clip does not cut what is drawn after this
  // canvas.
  if (current != -1) list.AddClip(key, view);
}

float Canvas::referencePixelsPerUnit() const {
  const CanvasScaler* scaler = node() ? node()->GetComponent<CanvasScaler>() : nullptr;
  return scaler ? scaler->referencePixelsPerUnit() : 100.0f;
}

Canvas* Canvas::Of(const Node* node) {
  for (const Node* n = node; n; n = n->parent()) {
    if (Canvas* canvas = n->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

void Canvas::Enabled(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : AllCanvases()) {
    if (canvas->alive() && canvas->isActiveAndEnabled() && !canvas->nested()) out.push_back(canvas);
  }
  const SortingLayers& layers = RenderSystem::sortingLayers();
  const auto rank = [&](const Canvas* c) {
    const Camera* camera = c->viewCamera();
    // Tuples compare from the left and false sorts before true, so canvases with a camera come
    // first, by camera depth, and those without one last. Sorting layer and then order decide
    // between equals.
    return std::make_tuple(camera == nullptr, camera ? camera->depth() : 0.0f,
                           layers.Order(c->sortingLayerName()), c->sortingOrder());
  };
  // Stable (making order breaks ties) and without allocating; there are few canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* canvas = out[i];
    std::size_t j = i;
    // Strictly less, so an equal rank stops the shift: ranks 5, 3a, 3b end as 3a, 3b, 5.
    for (; j > 0 && rank(canvas) < rank(out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = canvas;
  }
}

}  // namespace engine
