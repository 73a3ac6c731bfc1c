#pragma once
// Makes its node pop in: each time it is enabled the node grows from nothing to full size
// over `_time` seconds (shared by every instance). Once the scale reaches 1 it leaves the
// node's scale alone.
#include "engine/scene/Component.h"

namespace game {

class ScaleShow : public engine::Component {
 public:
  static inline float _time = 0.1f;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
