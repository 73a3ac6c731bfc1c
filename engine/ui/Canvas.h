#pragma once
// The root of a UI tree: gives the RectTransforms below it a rectangle the size of the screen
// (in canvas units: screen pixels over the scale factor, which a CanvasScaler on the same node
// sets) and draws their images and texts in hierarchy order (a later sibling on top).
//   overlay: drawn once over every camera, in screen pixels (its world units are pixels);
//   camera:  placed in the view of a camera, planeDistance in front of it, covering the
//            camera's viewport, and drawn in that camera's pass under the canvas's sorting
//            layer and order, so sprites placed under it sort with it (the camera must see
//            the canvas node's layer). The canvas follows the camera every frame. Without a
//            camera it acts as an overlay.
// Renderers under an overlay canvas (sprites of an animation) draw in its pass too. The
// canvas owns no elements; it owns the per-frame walk of them. A canvas under another one
// does nothing of its own: its tree is part of the outer canvas's.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/EnumName.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasElements.h"

namespace engine {

VT_ENUM(CanvasRenderMode, int32_t, overlay, camera)

class Canvas : public Renderer {
 public:
  CanvasRenderMode renderMode() const { return _renderMode; }
  void renderMode(CanvasRenderMode v) { _renderMode = v; }
  Camera* worldCamera() const { return _camera.get(); }
  void worldCamera(Camera* v) { _camera = v; }
  // The camera by the name of its node, found when first needed (a camera in another root
  // of the scene, which a template path cannot reach).
  const std::string& cameraName() const { return _cameraName; }
  void cameraName(std::string v) { _cameraName = std::move(v); }
  // World units in front of the camera, for the camera mode.
  float planeDistance() const { return _planeDistance; }
  void planeDistance(float v) { _planeDistance = v; }
  // Screen pixels per canvas unit; set by a CanvasScaler on the node, else kept as set.
  float scaleFactor() const { return _scaleFactor; }
  void scaleFactor(float v);

  // The camera the canvas is drawn by; null when it is drawn as an overlay.
  Camera* viewCamera() const;
  // The math of that camera; null for an overlay.
  const OrthoCamera* viewOrtho() const;
  // The screen pixels the canvas covers: the whole screen, or the camera's viewport.
  Rect pixelRect() const;
  // The canvas's size in canvas units.
  glm::vec2 size() const;
  // A sprite pixel is referencePixelsPerUnit / (the sprite's pixels per unit) canvas units;
  // from the CanvasScaler, 100 without one.
  float referencePixelsPerUnit() const;

  // Sizes the canvas for the screen and its camera as they are now, places its node and lays
  // out every RectTransform below it. Input and drawing call it; code that reads UI positions
  // right after a screen change may too.
  void Refresh();

  // A screen point on the canvas's plane in world space.
  glm::vec3 ScreenToWorld(glm::vec2 screen) const;

  // This frame's elements, in drawing order (see CanvasElements).
  const CanvasElements& Elements();

  bool overlay() const override { return !nested() && viewCamera() == nullptr; }
  void Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) override;

  // There is a canvas above this one's node.
  bool nested() const;

  // The canvas on `node` or the nearest one above it; null when there is none.
  static Canvas* Of(const Node* node);
  // Every enabled canvas on an active node, from the one drawn first to the one drawn last
  // (topmost): camera canvases by camera depth, then sorting layer and order; overlays last,
  // by sorting order.
  static void Enabled(std::vector<Canvas*>& out);

  Canvas();
  ~Canvas() override;
  void Awake() override;

  static void Describe(TypeBuilder<Canvas>& t);

 private:
  CanvasRenderMode _renderMode = CanvasRenderMode::overlay;
  mutable Ref<Camera> _camera;
  std::string _cameraName;
  float _planeDistance = 10.0f;
  float _scaleFactor = 1.0f;
  CanvasElements _elements;
  std::vector<Rect> _clipPixels;  // per clip of _elements, this frame's pixels
};

}  // namespace engine
