#pragma once
// Stand-in for the trail particle effect of the animation layer: counts its clears so stage
// play builds and can be checked before the real one lands. Replaced on merge.
#include "engine/core/Color.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailEffect : public Component {
 public:
  static void Describe(TypeBuilder<TrailEffect>& t) { t.Field("color", &TrailEffect::_color); }
  // Every live particle vanishes at once.
  void Clear() { ++_clears; }
  int clears() const { return _clears; }
  Color color() const { return _color; }

 private:
  Color _color;
  int _clears = 0;
};

}  // namespace engine
