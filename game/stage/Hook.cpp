/*
 * Keeps a hook's state and mirrors it in the node's sprite and the marker's visibility.
 */
#include "game/stage/Hook.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/HookStub.h"

namespace game {

void Hook::Init() {
  if (const HookStub* stub = GetComponent<HookStub>()) static_cast<HookDesc&>(*this) = *stub;
  // Forced, because _state already starts as normal: an unforced call would return before setting
  // the picture and hiding the marker.
  ChgState(HookState::normal, true);
}

void Hook::ChgState(HookState newState, bool force) {
  if (!force && newState == _state) return;
  _state = newState;
  // Selected shares the normal picture; only the marker tells the two apart.
  if (auto* render = GetComponent<engine::SpriteRenderer>())
    render->sprite(newState == HookState::hooked ? _hooked : _normal);
  engine::Node* marker = _selected.get();
  if (!marker) return;
  marker->SetActive(_state == HookState::selected);
  if (marker->activeSelf())
    if (auto* animator = marker->GetComponent<engine::Animator>()) animator->Play("selected");
}

}  // namespace game
