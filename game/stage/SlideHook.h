#pragma once
// A hook that slides to and fro along a straight track (the motion is Shuttle's): `_travel`
// units either side of where the stage placed it, along `_angle` degrees, there and back
// every `_period` seconds from `_phase` of a period in, carrying the hero's rope joint with
// it. Sits beside a Hook on a node of the hook root, which the stage loader sets up.
#include "engine/resources/ComponentRegistry.h"
#include "game/stage/Shuttle.h"

namespace game {

class SlideHook : public Shuttle {
 public:
  static void Describe(engine::TypeBuilder<SlideHook>& t) { DescribeFields(t); }
};

}  // namespace game
