/*
 * Draws the language choices and stores the one picked. A press only hands the choice to Options;
 * the images are redrawn when a settingChg event names the language, so they follow a change from
 * any source while the panel is open.
 */
#include "game/ui/SettingPanel.h"

#include <array>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Options.h"
#include "game/services/Audio.h"

namespace game {
namespace {

// In the order of _langs.
constexpr std::array<const char*, 3> kLangs{"", "eng", "cn"};

}  // namespace

void SettingPanel::Describe(engine::TypeBuilder<SettingPanel>& t) {
  t.Field("_ghostRow", &SettingPanel::_ghostRow)
      .Field("_langs", &SettingPanel::_langs)
      .Field("_selected", &SettingPanel::_selected)
      .Field("_normal", &SettingPanel::_normal);
}

void SettingPanel::OnOpen(const EvtArgs&) {
  if (_ghostRow) _ghostRow->SetActive(kGhostShown);
  // Drawn once directly, since the event only reports later changes.
  DrawLang();
  EvtCenter::On(Evt::settingChg, this, &SettingPanel::OnSettingChg);
}

void SettingPanel::OnClose(const EvtArgs&) {
  EvtCenter::Off(Evt::settingChg, this, &SettingPanel::OnSettingChg);
}

// A panel destroyed without closing must not leave its handler registered.
void SettingPanel::OnDestroy() {
  EvtCenter::Off(Evt::settingChg, this, &SettingPanel::OnSettingChg);
}

void SettingPanel::OnSettingChg(const EvtArgs& paras) {
  if (Options::Changed(paras, DBKey::lang)) DrawLang();
}

void SettingPanel::DrawLang() {
  const std::string chosen = Options::lang();
  // The shorter list ends the loop, so neither is read past its end when the template sets fewer
  // or more images than there are codes.
  for (size_t i = 0; i < _langs.size() && i < kLangs.size(); ++i)
    if (engine::Image* image = _langs[i].get())
      image->sprite(chosen == kLangs[i] ? _selected : _normal);
}

void SettingPanel::ChooseLang(const char* lang) {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Options::lang(lang);
}

void SettingPanel::OnClickLangDevice() { ChooseLang(kLangs[0]); }
void SettingPanel::OnClickLangEng() { ChooseLang(kLangs[1]); }
void SettingPanel::OnClickLangCn() { ChooseLang(kLangs[2]); }

void SettingPanel::OnClickClose() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Close();
}

}  // namespace game
