/*
 * Writes one string-table entry into a text component at creation and again on each language
 * change. The settings subscription lasts from Awake to OnDestroy.
 */
#include "game/ui/LangText.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/DBKey.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Lang.h"
#include "game/progress/Options.h"
#include "game/ui/ShadowText.h"

namespace game {

void LangText::Awake() {
  Apply();
  EvtCenter::On(Evt::settingChg, this, &LangText::OnSettingChg);
}

void LangText::OnDestroy() { EvtCenter::Off(Evt::settingChg, this, &LangText::OnSettingChg); }

void LangText::OnSettingChg(const EvtArgs& paras) {
  // Changes to other settings leave the text alone.
  if (Options::Changed(paras, DBKey::lang)) Apply();
}

void LangText::Apply() {
  const std::string text = Lang::Str(_str);
  // ShadowText comes first, so a plain text on the same node is then not written; with neither,
  // nothing happens.
  if (auto* shadowed = node()->GetComponent<ShadowText>()) {
    shadowed->text(text);
  } else if (auto* plain = node()->GetComponent<engine::Text>()) {
    plain->text(text);
  }
}

}  // namespace game
