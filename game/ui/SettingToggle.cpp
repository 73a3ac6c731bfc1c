#include "game/ui/SettingToggle.h"

#include "engine/ui/Image.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Options.h"
#include "game/services/Audio.h"

namespace game {

void SettingToggle::Awake() {
  Draw();
  EvtCenter::On(Evt::settingChg, this, &SettingToggle::OnSettingChg);
}

void SettingToggle::OnDestroy() {
  EvtCenter::Off(Evt::settingChg, this, &SettingToggle::OnSettingChg);
}

void SettingToggle::OnClick() {
  Options::Set(_key, !Options::Get(_key));
  // After the switch: sound switched off is silent at once, switched on is heard at once.
  Audio::PlayEffect(AudioName::anniu, 1, false);
}

void SettingToggle::OnSettingChg(const EvtArgs& paras) {
  if (Options::Changed(paras, _key)) Draw();
}

void SettingToggle::Draw() {
  _shownOn = Options::Get(_key);
  if (engine::Image* image = _switch.get()) image->sprite(_shownOn ? _on : _off);
}

}  // namespace game
