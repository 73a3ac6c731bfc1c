#include "game/stage/ResolutionAdjust.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace game {

void ResolutionAdjust::Start() {
  if (_designWidth <= 0) _designWidth = 750;
  if (_designHeight <= 0) _designHeight = 1350;
  _ratio = _designWidth / _designHeight;
  Adjust();
  // The canvas scaler's reference pixels per unit goes to BaseFunc::pixelsPerUnit here once
  // the UI toolkit's scaler exists.
}

void ResolutionAdjust::Update() { Adjust(); }

ResolutionAdjust::Resolution ResolutionAdjust::ScreenResolution() const {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return {};
  return {camera->pixelWidth(), camera->pixelHeight(), 0};
}

void ResolutionAdjust::Adjust() {
  const Resolution res = ScreenResolution();
  if (res.width == _res.width && res.height == _res.height) return;
  _res = res;
  if (res.height <= 0) return;
  const float ratio = static_cast<float>(res.width) / static_cast<float>(res.height);
  if (ratio == _ratio) return;
  // A UI canvas scaler on the node gets its width-or-height match here (1 when wider than
  // the design, 0 when taller) once the UI toolkit's scaler exists.
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Rect rect = camera->rect();
  if (ratio > _ratio) {
    rect.height = _designHeight / 100;
    rect.width = ratio * rect.height;
  } else {
    rect.width = _designWidth / 100;
    rect.height = rect.width / ratio;
  }
  camera->rect(rect);
  camera->orthographicSize(rect.height / 2);
}

}  // namespace game
