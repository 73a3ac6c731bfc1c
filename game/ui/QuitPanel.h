#pragma once
// The question before quitting (quitPanel), over the home panel when the back key is
// pressed there: quit ends the game as closing its window does, stay (or the back key
// again) closes the question.
#include "engine/resources/ComponentRegistry.h"
#include "game/ui/PanelBase.h"

namespace game {

class QuitPanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<QuitPanel>&) {}

  // Buttons.
  void OnClickQuit();
  void OnClickStay();
};

}  // namespace game
