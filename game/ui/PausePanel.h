#pragma once
// The pause panel (pausePanel), over the in-stage panel while the stage holds the game:
// resume, restart the attempt, home (the stage left without a pass, nothing stored) and the
// settings over it. The back key resumes. It holds nothing; the stage keeps the game held.
#include "engine/resources/ComponentRegistry.h"
#include "game/ui/PanelBase.h"

namespace game {

class PausePanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<PausePanel>&) {}

  void OnBack() override { OnClickResume(); }

  // Buttons.
  void OnClickResume();
  void OnClickRestart();
  void OnClickHome();
  void OnClickSetting();
};

}  // namespace game
