/*
 * Clones effect templates into the scene and hands each clone to a DestroySelf timer. The pass
 * effect goes through the same GenEffect, with the template of the scene's instance and the pass
 * time of the settings in force. Clean empties the instance's own node ahead of those timers.
 */
#include "game/stage/EffectGenerator.h"

#include "engine/scene/Node.h"
#include "game/core/BaseFunc.h"
#include "game/core/DestroySelf.h"
#include "game/core/InForce.h"
#include "game/progress/Options.h"

namespace game {

void EffectGenerator::GenPassEffect(engine::Node* pos, engine::Node* parent) {
  EffectGenerator* self = _inst();
  engine::Node* effect =
      GenEffect(pos, SettingInForce().passTime, self ? self->_passTemplate : nullptr, parent);
  // The burst stays; the confetti and stars flying across the screen go.
  if (effect && Options::calmMotion()) BaseFunc::RemoveChildren(effect);
}

engine::Node* EffectGenerator::GenEffect(engine::Node* pos, float time,
                                         const std::shared_ptr<engine::Template>& tpl,
                                         engine::Node* parent) {
  if (!tpl) return nullptr;
  EffectGenerator* self = _inst();
  if (!parent || !parent->alive()) parent = self ? self->node() : nullptr;
  engine::Node* effect = tpl->Instantiate(parent, true);
  if (!effect) return nullptr;
  if (pos && pos->alive()) effect->position(pos->position());
  BaseFunc::AddMissComponent<DestroySelf>(effect)->Go(time);
  return effect;
}

void EffectGenerator::Clean() {
  EffectGenerator* self = _inst();
  if (!self) return;
  // Each round detaches the first child, which by itself lowers the count, so the loop ends
  // whether Destroy acts at once or later.
  while (self->node()->childCount() > 0) {
    engine::Node* child = self->node()->GetChild(0);
    child->SetParent(nullptr, true);
    engine::Object::Destroy(child);
  }
}

}  // namespace game
