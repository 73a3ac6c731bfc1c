#include "game/ui/PausePanel.h"

#include "game/services/Audio.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelMgr.h"

namespace game {

void PausePanel::OnClickResume() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  // A pause panel with no held stage under it has nothing to resume but itself.
  if (Stage::paused()) {
    Stage::Resume();
  } else {
    Close();
  }
}

void PausePanel::OnClickRestart() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  if (Stage::paused()) {
    Stage::Restart();
  } else {
    Close();
  }
}

void PausePanel::OnClickHome() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  if (Stage::paused()) {
    Stage::Home();
  } else {
    Close();
  }
}

void PausePanel::OnClickSetting() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  PanelMgr::Open(PanelName::settingPanel);
}

}  // namespace game
