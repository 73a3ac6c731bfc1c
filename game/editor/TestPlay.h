#pragma once
// A test play of a draft from the editor: the draft is played as a shared stage, and what
// would end the play elsewhere brings the editor back with the draft as it was: the pass's
// result, the way home, a stage that cannot be loaded, and the pause (the pause button or
// the back key), which in a test play means "back to editing". The composition root hands
// its panel opener (OpenPanel) to the stage, so the stage needs to know nothing of it.
#include <cstdint>

#include "game/core/EvtArgs.h"
#include "game/core/PanelName.h"
#include "game/editor/EditDraft.h"
#include "game/editor/EditHistory.h"

namespace game {

class TestPlay {
 public:
  // Closes the editor and plays draft `id` as `draft` holds it; its history comes back with
  // it.
  static void Start(int64_t id, const EditDraft& draft, const EditHistory& history);
  static bool active();
  // PanelMgr::Open, but while a test play runs the result, home and pause panels end it.
  static bool OpenPanel(PanelName name, const EvtArgs& paras);
  // Ends the test play: the stage left, the editor open on the draft.
  static void Return();
  // Forgets a test play without opening anything (the scene went away).
  static void Reset();
};

}  // namespace game
