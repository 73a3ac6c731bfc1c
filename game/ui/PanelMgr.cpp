#include "game/ui/PanelMgr.h"

#include "engine/core/Log.h"

// Placeholder until the screens land: opening and closing are only traced.
namespace game {

bool PanelMgr::Open(PanelName name, const EvtArgs&) {
  engine::Trace::Write("panel", "open " + std::string(engine::EnumName(name)));
  return false;
}

void PanelMgr::Close(PanelName name, const EvtArgs&) {
  engine::Trace::Write("panel", "close " + std::string(engine::EnumName(name)));
}

void PanelMgr::CloseAll() {}

}  // namespace game
