#pragma once
// The camera component: an orthographic view of the world from its node's world position,
// drawn into a viewport rectangle of the screen after clearing it with a background colour.
// Cameras draw in order of depth (lower first); each draws only nodes on the layers of its
// culling mask. The one flagged main (or else the first enabled one) is Camera::main().
// It wraps an OrthoCamera and owns nothing else; the render system does the drawing.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/Rect.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The enabled camera on an active node flagged main ("isMain"), else the first enabled one
  // made; null when there is none.
  static Camera* main();
  // Every enabled camera on an active node, by depth (equal depths in order of making).
  static void Enabled(std::vector<Camera*>& out);

  float orthographicSize() const { return _ortho.OrthographicSize(); }
  // Half the visible height in world units; 0 or less is refused.
  void orthographicSize(float v) { _ortho.SetOrthographicSize(v); }
  // Normalised viewport: (0, 0, 1, 1) is the whole screen.
  const Rect& rect() const { return _ortho.Viewport(); }
  void rect(Rect v) { _ortho.SetViewport(v); }
  Color backgroundColor() const { return _ortho.BackgroundColor(); }
  void backgroundColor(Color v) { _ortho.SetBackgroundColor(v); }
  // Bit n set: nodes of layer n are drawn.
  std::uint32_t cullingMask() const { return _ortho.CullingMask(); }
  // Sets the mask from layer names (engine/scene/Layers.h); "Everything" is every layer, an
  // unknown name is skipped with a log line.
  void cullingMaskNames(std::vector<std::string> names);
  float depth() const { return _depth; }
  void depth(float v) { _depth = v; }
  // False: the viewport is not cleared first, so this camera draws over the ones before it.
  bool clear() const { return _clear; }
  void clear(bool v) { _clear = v; }
  bool isMain() const { return _main; }
  void isMain(bool v) { _main = v; }

  // Screen pixels (origin bottom-left, y up) and depth in front of the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // Pixels of the screen the camera draws on.
  int pixelWidth() const;
  int pixelHeight() const;

  // The camera's math placed at its node, for the screen's current size.
  const OrthoCamera& ortho() const;
  // The same placed where the current display frame draws its node (Node::drawnToWorld):
  // the view of the camera's pass, apart from the play-time one so that asking for that
  // during the pass does not move it.
  const OrthoCamera& drawnOrtho() const;
  // Whether `view` is this camera's pass.
  bool IsDrawnView(const OrthoCamera* view) const { return view == &_drawn; }

  static void Describe(TypeBuilder<Camera>& t);

 private:
  mutable OrthoCamera _ortho;
  mutable OrthoCamera _drawn;
  float _depth = 0.0f;
  bool _clear = true;
  bool _main = false;
};

}  // namespace engine
