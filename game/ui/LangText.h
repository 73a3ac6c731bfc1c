#pragma once
// A fixed text of a template that must read in the player's language: on creation, and again
// whenever the player changes the language, it puts the string-table entry `_str` (without
// arguments) into the ShadowText on its node, or else into the node's UI text. It owns
// nothing.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "game/core/EvtArgs.h"
#include "game/progress/StrName.h"

namespace game {

class LangText : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LangText>& t) { t.Field("_str", &LangText::_str); }

  void Awake() override;
  void OnDestroy() override;
  void OnSettingChg(const EvtArgs& paras);

 private:
  void Apply();

  StrName _str = StrName::adNotReady;
};

}  // namespace game
