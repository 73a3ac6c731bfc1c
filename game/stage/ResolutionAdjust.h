#pragma once
// Fits the camera (and the UI canvas scaler) on its node to the screen's aspect ratio,
// against a design size of 750 × 1350 pixels: a screen wider than the design shows the full
// design height, a taller one the full design width, and the canvas matches the screen's
// height or its width to the same rule. It acts on start and again whenever the screen's
// resolution changes. A cover node (the stage background, drawn at the design size) is
// scaled so that it fills the whole view. It owns nothing.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class ResolutionAdjust : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ResolutionAdjust>& t) {
    t.Field("_designWidth", &ResolutionAdjust::_designWidth)
        .Field("_designHeight", &ResolutionAdjust::_designHeight)
        .Field("_cover", &ResolutionAdjust::_cover);
  }

  void Start() override;
  void Update() override;

 private:
  struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
  };
  // The screen being drawn, in pixels.
  Resolution ScreenResolution() const;
  void Adjust();
  // Sets the unzoomed view height: through the camera follow when there is one, so that its
  // zoom starts from the fitted size instead of the one the scene was made with.
  void UnzoomedSize(float orthographicSize);
  void ScaleCover(float orthographicSize, float ratio);

  float _designWidth = 750;
  float _designHeight = 1350;
  engine::Ref<engine::Node> _cover;
  float _ratio = 0;
  Resolution _res;
};

}  // namespace game
