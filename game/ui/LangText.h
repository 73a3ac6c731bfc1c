#pragma once
// A fixed text of a template that must read in the player's language: on creation it puts
// the string-table entry `_str` (without arguments) into the ShadowText on its node, or else
// into the node's UI text. It owns nothing and never changes the text again.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "game/progress/StrName.h"

namespace game {

class LangText : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LangText>& t) { t.Field("_str", &LangText::_str); }

  void Awake() override;

 private:
  StrName _str = StrName::adNotReady;
};

}  // namespace game
