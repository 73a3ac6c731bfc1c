#pragma once
// A hook point of a stage: a body the hero's rope joint attaches to, drawn in one of three
// looks (normal, selected with a pulsing marker, hooked). It decides nothing itself: the
// hero chooses which hook is selected or hooked. Made by the stage loader on every child of
// the stage template's hook root; the node carries a sprite renderer and a rigid body.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/stage/HookState.h"
#include "game/stage/HookStub.h"

namespace game {

class Hook : public engine::Component, public HookDesc {
 public:
  static void Describe(engine::TypeBuilder<Hook>& t) { DescribeFields(t); }

  // Copies the HookStub of the node and shows the normal look.
  void Init();
  // Shows `newState`; without `force` nothing happens when it is the current look.
  void ChgState(HookState newState, bool force);
  HookState state() const { return _state; }

 private:
  HookState _state = HookState::normal;
};

}  // namespace game
