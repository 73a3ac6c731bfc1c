#pragma once
// Stand-in for the camera component of the render components, kept to the interface they
// promise: an orthographic camera at its node's world position, with world/screen
// conversion over a target of pixelWidth × pixelHeight (750 × 1350 until a renderer sets
// it), a viewport rectangle and the main camera. It draws nothing. Replaced on merge.
#include <glm/vec3.hpp>

#include "engine/render/OrthoCamera.h"
#include "engine/render/Rect.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& t) {
    t.Setter<float>("orthographicSize", &Camera::orthographicSize).Field("isMain", &Camera::_main);
  }

  // The enabled camera marked main, else the first enabled camera; null without one.
  static Camera* main();

  float orthographicSize() const { return _ortho.OrthographicSize(); }
  void orthographicSize(float v) { _ortho.SetOrthographicSize(v); }
  Rect rect() const { return _ortho.Viewport(); }
  void rect(Rect v) { _ortho.SetViewport(v); }
  int pixelWidth() const { return _ortho.TargetSize().x; }
  int pixelHeight() const { return _ortho.TargetSize().y; }
  void SetTargetSize(glm::ivec2 size) { _ortho.SetTargetSize(size); }

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

 private:
  const OrthoCamera& Placed() const;

  mutable OrthoCamera _ortho;
  bool _main = false;
};

}  // namespace engine
