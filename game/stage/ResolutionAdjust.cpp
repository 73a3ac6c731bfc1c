/*
 * Polls the screen size each frame and goes on only when it differs from the last one seen. Adjust
 * then picks the side of the design to keep whole, derives the other from the screen's ratio, and
 * passes half the view height on as the orthographic size. The cover is scaled last, from that
 * same size.
 */
#include "game/stage/ResolutionAdjust.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "game/stage/CameraFollow.h"

namespace game {
namespace {

// Design pixels per world unit.
constexpr float kDesignPixelsPerUnit = 100;

}  // namespace

void ResolutionAdjust::Start() {
  // A zero or negative size from the template falls back to the default, which also keeps the
  // divisions by it sound.
  if (_designWidth <= 0) _designWidth = 750;
  if (_designHeight <= 0) _designHeight = 1350;
  _ratio = _designWidth / _designHeight;
  Adjust();
}

void ResolutionAdjust::Update() { Adjust(); }

ResolutionAdjust::Resolution ResolutionAdjust::ScreenResolution() const {
  const glm::ivec2 pixels = engine::RenderSystem::ScreenSize();
  return {pixels.x, pixels.y, 0};
}

void ResolutionAdjust::Adjust() {
  const Resolution res = ScreenResolution();
  if (res.width == _res.width && res.height == _res.height) return;
  // Stored before the exits below, so a size they turn away is not looked at again every frame.
  _res = res;
  if (res.height <= 0) return;
  const float ratio = static_cast<float>(res.width) / static_cast<float>(res.height);
  if (ratio == _ratio) return;
  const bool wider = ratio > _ratio;
  if (auto* scaler = GetComponent<engine::CanvasScaler>())
    scaler->matchWidthOrHeight(wider ? 1.0f : 0.0f);
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Rect rect = camera->rect();
  if (wider) {
    rect.height = _designHeight / kDesignPixelsPerUnit;
    rect.width = ratio * rect.height;
  } else {
    // A 750 × 1500 screen has ratio 0.5 against the design's 0.56: width 7.5, height 15,
    // orthographic size 7.5.
    rect.width = _designWidth / kDesignPixelsPerUnit;
    rect.height = rect.width / ratio;
  }
  camera->rect(rect);
  UnzoomedSize(rect.height / 2);
  ScaleCover(rect.height / 2, ratio);
}

void ResolutionAdjust::UnzoomedSize(float orthographicSize) {
  if (auto* follow = GetComponent<CameraFollow>()) {
    follow->unzoomedSize(orthographicSize);
  } else if (auto* camera = GetComponent<engine::Camera>()) {
    camera->orthographicSize(orthographicSize);
  }
}

// Zooming in only shrinks the view, so a cover that fills the unzoomed view fills every one.
void ResolutionAdjust::ScaleCover(float orthographicSize, float ratio) {
  engine::Node* cover = _cover.get();
  if (!cover) return;
  const float height = 2 * orthographicSize;
  // The larger factor wins, so neither side falls short: a view of 7.5 by 15 units gives max(1,
  // 1.11), and the cover overhangs sideways.
  const float scale = std::max(height * ratio / (_designWidth / kDesignPixelsPerUnit),
                               height / (_designHeight / kDesignPixelsPerUnit));
  cover->localScale({scale, scale, 1});
}

}  // namespace game
