/*
 * Turns a screen size into one canvas scale by blending its width and height ratios to a reference
 * resolution, whose setter refuses the zero or negative sizes that ScaleFactorFor could not divide
 * by.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
  using S = CanvasScaler;
  t.Setter<glm::vec2>("referenceResolution",
                      static_cast<void (S::*)(glm::vec2)>(&S::referenceResolution))
      .Setter<float>("matchWidthOrHeight", static_cast<void (S::*)(float)>(&S::matchWidthOrHeight))
      .Setter<float>("referencePixelsPerUnit",
                     static_cast<void (S::*)(float)>(&S::referencePixelsPerUnit));
}

void CanvasScaler::referenceResolution(glm::vec2 v) {
  if (v.x > 0.0f && v.y > 0.0f) _referenceResolution = v;
}

void CanvasScaler::matchWidthOrHeight(float v) {
  _matchWidthOrHeight = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void CanvasScaler::referencePixelsPerUnit(float v) {
  if (v > 0.0f) _referencePixelsPerUnit = v;
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
  const float logWidth = std::log2(screen.x / _referenceResolution.x);
  const float logHeight = std::log2(screen.y / _referenceResolution.y);
  // With a reference of 750 x 1350, a 1500 x 1350 screen gives logs 1 and 0; a match of 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

}  // namespace engine
