#pragma once
// Scales the canvas on its node with the screen: the canvas is laid out for a reference
// resolution (the design screen, 750 x 1350) and drawn at the scale that fits the real screen,
// matched to its width (0), its height (1) or a blend in between (taken in log space, so a
// screen twice as wide and half as high scales by 1 at 0.5). Reference pixels per unit say how
// many canvas units one sprite pixel of 100 pixels per unit takes (images' native size and
// 9-slice borders). It owns nothing.
#include <glm/vec2.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  static constexpr glm::vec2 kDesignResolution{750.0f, 1350.0f};

  glm::vec2 referenceResolution() const { return _referenceResolution; }
  // Components of 0 or less are refused.
  void referenceResolution(glm::vec2 v);
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  // Clamped to 0..1.
  void matchWidthOrHeight(float v);
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void referencePixelsPerUnit(float v);

  // Screen pixels per canvas unit for a screen (or camera viewport) of this many pixels.
  float ScaleFactorFor(glm::vec2 screenPixels) const;

  static void Describe(TypeBuilder<CanvasScaler>& t);

 private:
  glm::vec2 _referenceResolution = kDesignResolution;
  float _matchWidthOrHeight = 0.0f;
  float _referencePixelsPerUnit = 100.0f;
};

}  // namespace engine
