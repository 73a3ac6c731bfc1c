#include "game/ui/PanelBase.h"

#include "engine/resources/Resources.h"
#include "game/ui/PanelMgr.h"

namespace game {

void PanelBase::OnOpenPanel(const EvtArgs& paras) {
  if (_isOpen) return;
  engine::Resources::UnloadUnused();
  _isOpen = true;
  OnOpen(paras);
}

void PanelBase::OnClosePanel(const EvtArgs& paras) {
  if (!_isOpen) return;
  engine::Resources::UnloadUnused();
  _isOpen = false;
  OnClose(paras);
}

void PanelBase::Close(const EvtArgs& paras) { PanelMgr::Close(_name, paras); }

}  // namespace game
