#pragma once
// The one rope picture of the play field: a sprite drawn at an adjustable size between the
// hero and the hook it hangs from, shown only while the hero hangs. Its drawn height is the
// rope's length; its width never changes. The hero places and turns the node every frame
// (pivot at the centre, length along the local up axis); the rope only shows, hides, takes
// a length and follows the skin. Lives on the root of the rope template for the whole run.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"

namespace game {

class Hook;
class Role;

class Rope : public engine::Component {
 public:
  // Once, at the stage's set-up: listens to skinChg, takes the renderer, hides the rope.
  void Init();
  // Shows the rope with the present hero-hook distance as its length.
  void Hook(Role* role, game::Hook* hook);
  void Unhook();
  // World units: the drawn height.
  float len() const;
  void len(float v);
  // skinChg: the current skin's rope picture; the arguments are not read.
  void OnSkinChg(const EvtArgs& paras);

 private:
  engine::Ref<engine::SpriteRenderer> _render;
};

}  // namespace game
