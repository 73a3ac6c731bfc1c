#pragma once
// A hazard of a stage: a row of spikes over a trigger. The hero touching it, hooked or not,
// loses the attempt as a fall to the fail line does; the spike only tells the hero, which
// ends the attempt on its next frame. It keeps no state, so a restart finds it as it was.
// Sits on a node of the piece root, which the stage loader sets up.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

class Spike : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Spike>& t) { t.Field("_shadow", &Spike::_shadow); }

  void OnTriggerEnter2D(engine::Collider2D* other) override;

  engine::Ref<engine::Node> _shadow;
};

}  // namespace game
