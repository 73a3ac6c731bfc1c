/*
 * Plays an edited draft as a shared stage and holds the draft and its history in one static
 * session meanwhile. Start fills that session before it closes the editor and emits nextStage.
 * While it is active, OpenPanel turns the pause, balance and main panels into Return, which hands
 * both back to the editor.
 */
#include "game/editor/TestPlay.h"

#include <fmt/format.h>

#include "engine/core/BitHash.h"
#include "engine/core/Log.h"
#include "game/core/EvtCenter.h"
#include "game/editor/EditorPanel.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelMgr.h"

namespace game {
namespace {

struct Session {
  bool active = false;
  int64_t draft = 0;
  EditDraft edited;
  EditHistory history;
};

Session& Current() {
  static Session session;
  return session;
}

}  // namespace

void TestPlay::Start(int64_t draft, const EditDraft& edited, const EditHistory& history) {
  SharedStage shared;
  shared.stage = edited.ToStage();
  shared.hash = engine::FoldHash(engine::HashBytes(engine::kBitHashSeed, shared.stage.dump()));
  shared.rehearsal = true;
  SharedPlay::Use(std::move(shared));
  Current() = {true, draft, edited, history};
  engine::Trace::Write("editor", fmt::format("test {}", draft));
  PanelMgr::Close(PanelName::editorPanel);
  EvtCenter::Emit(Evt::nextStage);
}

bool TestPlay::active() { return Current().active; }

void TestPlay::Reset() {
  // A shared stage in use outside a test play is left alone.
  if (Current().active) SharedPlay::Clear();
  Current() = {};
}

bool TestPlay::OpenPanel(PanelName name, const EvtArgs& paras) {
  if (!active()) return PanelMgr::Open(name, paras);
  switch (name) {
    case PanelName::pausePanel:
      // The stage holds the game for the pause already: its way home lets go of it, and
      // home is the editor.
      Stage::Home();
      // If Home already came back through here with the main panel, the session is empty, and a
      // second Return would resume draft 0.
      if (active()) Return();
      return true;
    case PanelName::balancePanel:
    case PanelName::mainPanel:
      Return();
      return true;
    default:
      return PanelMgr::Open(name, paras);
  }
}

void TestPlay::Return() {
  // Copies, since Reset empties the session; it runs before the stage is left, so a panel opened
  // on the way cannot enter Return again.
  const int64_t draft = Current().draft;
  const EditDraft edited = Current().edited;
  const EditHistory history = Current().history;
  Reset();
  engine::Trace::Write("editor", fmt::format("back {}", draft));
  Stage::LeaveStage();
  PanelMgr::CloseAll();
  EditorPanel::ResumeNext(draft, edited, history);
  PanelMgr::Open(PanelName::editorPanel);
}

}  // namespace game
