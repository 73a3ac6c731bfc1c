#pragma once
// Loads, stacks and closes the panels (screens) under one UI root.
#include "game/core/EvtArgs.h"
#include "game/core/MonoSingleton.h"
#include "game/ui/PanelName.h"

namespace game {

class PanelMgr : public MonoSingleton<PanelMgr> {
 public:
  // Shows the panel on top, loading it if needed; true when a panel was found or loaded.
  static bool Open(PanelName name, const EvtArgs& paras = {});
  // Closes and destroys the panel.
  static void Close(PanelName name, const EvtArgs& paras = {});
  static void CloseAll();
};

}  // namespace game
