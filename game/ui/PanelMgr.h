#pragma once
// Loads, stacks and closes the panels (screens) under the UI roots. A panel is loaded from its
// template "prefab/NAME" at its first opening, shown on top of the others, and destroyed when
// it closes; the next opening builds a fresh one. It keeps the loaded panels by name and the
// shown ones in the order they were shown (the last is the top), and tells a panel when one
// is shown over it (OnGoBehind) and when it is the top again (OnGoFront). The panels' nodes
// own the panels; the manager holds handles, so a panel destroyed behind its back counts as
// absent.
#include <map>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PanelName.h"
#include "game/ui/PanelButton.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class PanelBase;

class PanelMgr : public MonoSingleton<PanelMgr> {
 public:
  static void Describe(engine::TypeBuilder<PanelMgr>& t) {
    t.Field("_root", &PanelMgr::_root).Field("_modalRoot", &PanelMgr::_modalRoot);
  }

  // Whether the panel holds the game or asks something (a box over a dimmed screen): such
  // panels go under the modal root, over the tips, which must not hide their buttons.
  static bool IsModal(PanelName name);

  // Shows the panel on top, loading it if needed; true when a panel was found or loaded.
  // A panel that is open already is only brought to the top: its OnOpen does not run again
  // and `paras` are ignored.
  static bool Open(PanelName name, const EvtArgs& paras = {});
  // Closes and destroys the panel. A panel that is not loaded is left alone.
  static void Close(PanelName name, const EvtArgs& paras = {});
  // Closes and destroys every shown panel, without OnGoBehind or OnGoFront.
  static void CloseAll();
  // Whether the panel is loaded and shown.
  static bool IsShown(PanelName name);
  // Presses a button of a shown panel as a tap would; false when the panel is not shown or
  // has no such button.
  static bool Press(PanelName name, PanelButton button);

  // The back key: the top panel's OnBack. Nothing while a full-screen ad holds the game.
  static void Back();

  // Empties the UI roots, so that no panel placed there at design time survives.
  void Init() override;
  // Hears the back key.
  void Update() override;

 private:
  // The loaded panel, or a new one from its template; null when it cannot be loaded.
  PanelBase* GetPanel(PanelName name);
  // Forgets panels whose nodes were destroyed by someone else.
  void Prune();
  // Drops the panel from both collections; false when it was not loaded (any more).
  bool Forget(PanelBase* panel);
  PanelBase* Top() const;

  engine::Ref<engine::Node> _root;
  // Drawn over the tips; without one the modal panels go under _root as well.
  engine::Ref<engine::Node> _modalRoot;
  std::map<PanelName, engine::Ref<PanelBase>> _panels;
  std::vector<engine::Ref<PanelBase>> _showPanels;
};

}  // namespace game
