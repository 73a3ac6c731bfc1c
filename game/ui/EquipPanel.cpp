/*
 * Announces one skin by building its celebration from a template named after the skin id. The id
 * from OnOpen is kept in `_skin`, so that the equip button can hand it on to the skin panel.
 */
#include "game/ui/EquipPanel.h"

#include <fmt/format.h>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/core/BaseFunc.h"
#include "game/core/ResPath.h"
#include "game/progress/Game.h"
#include "game/services/Audio.h"
#include "game/ui/PanelArgs.h"
#include "game/ui/PanelMgr.h"

namespace game {

void EquipPanel::OnOpen(const EvtArgs& paras) {
  if (paras.empty()) {
    // Closing from inside OnOpen works because PanelMgr has already listed the panel and its open
    // flag is set.
    Close();
    return;
  }
  _skin = PanelArgs::U32(paras, 0);
  // Done before the node check, so the skin counts as announced even when no celebration can be
  // shown.
  Game::SetSkinNotified(_skin);

  engine::Node* role = _role.get();
  if (!role) return;
  BaseFunc::RemoveChildren(role);
  auto tpl = engine::Resources::Load<engine::Template>(
      ResPath::toAnimationPath(fmt::format("{0}_passx", _skin)));
  // Drawn over the notice's own pictures; its sorting layer stays as the template has it.
  if (engine::Node* made = BaseFunc::NormalizeInit(tpl, role, LayerName::UI))
    BaseFunc::ChgRenderLayer(made, 1, SortLayerName::None, false);
}

void EquipPanel::OnClose(const EvtArgs&) {}

void EquipPanel::OnClickEquip() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  // This panel is gone after CloseAll.
  const uint32_t skin = _skin;
  // Closes the panel underneath too, so the skin panel opens alone.
  PanelMgr::CloseAll();
  PanelMgr::Open(PanelName::skinPanel, {skin});
}

bool EquipPanel::Press(PanelButton button) {
  if (button != PanelButton::close) return false;
  OnClick();
  return true;
}

void EquipPanel::OnClick() { Close(); }

}  // namespace game
