#pragma once
// The new-skin notice (equipPanel): shown over another panel when a skin has become
// unlockable, with that skin's celebration. Equip leaves every panel for the skin panel with
// the skin selected; close only closes the notice. Opening it marks the skin as announced
// for this run. Opened with the skin id as its one argument; without one it closes at once.
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class EquipPanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<EquipPanel>& t) { t.Field("_role", &EquipPanel::_role); }

  void OnOpen(const EvtArgs& paras) override;
  void OnClose(const EvtArgs& paras) override;

  // The equip button.
  void OnClickEquip();
  // The close button; silent.
  void OnClick();
  void OnBack() override { OnClick(); }
  // close: OnClick.
  bool Press(PanelButton button) override;

 private:
  engine::Ref<engine::Node> _role;
  uint32_t _skin = 0;
};

}  // namespace game
