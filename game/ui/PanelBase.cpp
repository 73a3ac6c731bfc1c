/*
 * Guards OnOpen and OnClose with the open flag, so a repeated call does nothing until the state
 * has changed.
 */
#include "game/ui/PanelBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/ui/PanelMgr.h"

namespace game {

void PanelBase::OnOpenPanel(const EvtArgs& paras) {
  if (_isOpen) return;
  engine::Resources::UnloadUnused();
  // Set before OnOpen, so that a panel can close itself from there.
  _isOpen = true;
  engine::Trace::Write("panel", "open " + std::string(engine::EnumName(_name)));
  OnOpen(paras);
}

void PanelBase::OnClosePanel(const EvtArgs& paras) {
  if (!_isOpen) return;
  engine::Resources::UnloadUnused();
  // Cleared before OnClose, so a Close made inside that handler does not run it again.
  _isOpen = false;
  engine::Trace::Write("panel", "close " + std::string(engine::EnumName(_name)));
  OnClose(paras);
}

void PanelBase::Close(const EvtArgs& paras) { PanelMgr::Close(_name, paras); }

}  // namespace game
