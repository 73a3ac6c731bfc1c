/*
 * Routes both skin and length through the sprite renderer that Init takes, so Init has to come
 * first; without a renderer the length reads 0 and setting it does nothing. Hook and Unhook merely
 * switch the node on and off.
 */
#include "game/stage/Rope.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Game.h"
#include "game/stage/Hook.h"
#include "game/stage/Role.h"

namespace game {

void Rope::Init() {
  EvtCenter::On(Evt::skinChg, this, &Rope::OnSkinChg);
  _render = GetComponent<engine::SpriteRenderer>();
  node()->SetActive(false);
  // Called directly so the first picture does not wait for a skin change.
  OnSkinChg({});
}

void Rope::OnSkinChg(const EvtArgs&) {
  if (!_render) return;
  const uint32_t skin = Game::curSkin();
  _render->sprite(
      engine::Resources::Load<engine::Sprite>(fmt::format("stageRes/rope/rope{}", skin)));
}

void Rope::Hook(Role* role, game::Hook* hook) {
  // Sized before the node is shown, so the previous length never appears; with either argument
  // null that length stays.
  if (role && hook) len(glm::length(role->node()->position() - hook->node()->position()));
  node()->SetActive(true);
}

void Rope::Unhook() { node()->SetActive(false); }

float Rope::len() const { return _render ? _render->size().y : 0; }

void Rope::len(float v) {
  if (!_render) return;
  float width = _render->size().x;
  // An unsized renderer draws the sprite at its own size; its width is the one to keep.
  if (width == 0 && _render->sprite()) width = _render->sprite()->WorldSize().x;
  _render->size({width, v});
}

}  // namespace game
