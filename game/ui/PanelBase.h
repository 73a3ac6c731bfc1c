#pragma once
// Base of every panel (screen): its name and open flag, and the four operations the panel
// manager calls. A panel's node is a UI rectangle loaded from "prefab/NAME" and destroyed
// when the panel closes; it keeps no state between openings.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "game/core/EvtArgs.h"
#include "game/core/PanelName.h"
#include "game/ui/PanelButton.h"

namespace game {

class PanelBase : public engine::Component {
 public:
  PanelName name() const { return _name; }
  void name(PanelName v) { _name = v; }
  bool isOpen() const { return _isOpen; }

  // Guarded entry points into OnOpen and OnClose; each real opening or closing releases the
  // resources nobody holds any more and is traced ("panel open NAME", "panel close NAME").
  void OnOpenPanel(const EvtArgs& paras);
  void OnClosePanel(const EvtArgs& paras);
  // PanelMgr::Close(name, paras).
  void Close(const EvtArgs& paras = {});

  virtual void OnOpen(const EvtArgs& /*paras*/) {}
  virtual void OnClose(const EvtArgs& /*paras*/) {}
  virtual void OnGoBehind() {}
  virtual void OnGoFront() {}
  // The back key while this panel is the top one: closes it, unless the panel leads
  // somewhere else.
  virtual void OnBack() { Close(); }
  // Presses one of its buttons as a tap on it would; false when it has no such button.
  virtual bool Press(PanelButton /*button*/) { return false; }

 private:
  friend class PanelMgr;
  bool _isOpen = false;
  PanelName _name = PanelName::none;
};

}  // namespace game
