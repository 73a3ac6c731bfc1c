#pragma once
// Fits the camera (and the UI canvas scaler) on its node to the screen's aspect ratio,
// against a design size of 750 × 1350 pixels: a screen wider than the design shows the full
// design height, a taller one the full design width. It acts on start and again whenever
// the screen's resolution changes.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace game {

class ResolutionAdjust : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ResolutionAdjust>& t) {
    t.Field("_designWidth", &ResolutionAdjust::_designWidth)
        .Field("_designHeight", &ResolutionAdjust::_designHeight);
  }

  void Start() override;
  void Update() override;

 private:
  struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
  };
  // The screen as the render target has it; zero before anything is drawn.
  Resolution ScreenResolution() const;
  void Adjust();

  float _designWidth = 750;
  float _designHeight = 1350;
  float _ratio = 0;
  Resolution _res;
};

}  // namespace game
