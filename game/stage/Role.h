#pragma once
// The hero. Placeholder with the operations the stage referee calls; the hero's motion,
// hooking and poses replace it.
#include "engine/scene/Component.h"

namespace game {

class Stage;

class Role : public engine::Component {
 public:
  // Once per run, at boot.
  void Init(Stage* /*stage*/) {}
  // The hero starts moving.
  void Go() { _going = true; }
  // The hero stops and freezes.
  void Reset() { _going = false; }
  // While passing the hero slows down and stops reacting.
  void passing(bool v) { _passing = v; }
  bool passing() const { return _passing; }
  bool going() const { return _going; }

 private:
  bool _going = false;
  bool _passing = false;
};

}  // namespace game
