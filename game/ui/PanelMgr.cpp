/*
 * Keeps two collections in step: the loaded panels by name, and the shown ones in stacking order.
 * Open finds or builds a panel, puts it last in the list and last among its siblings, and then
 * runs its opening. Close and CloseAll run the panel's closing first, then Forget it, then destroy
 * its node. The panels' handlers may themselves open or close panels, so Open checks again after
 * OnGoBehind, and the closing paths let Forget tell them whether there is still anything to
 * destroy.
 */
#include "game/ui/PanelMgr.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseFunc.h"
#include "game/core/ResPath.h"
#include "game/ui/PanelBase.h"

namespace game {

bool PanelMgr::Open(PanelName name, const EvtArgs& paras) {
  PanelMgr* self = _inst();
  if (!self) return false;
  PanelBase* panel = self->GetPanel(name);
  if (!panel) return false;

  // Taken out before Top is asked, so a panel shown again is neither listed twice nor told that it
  // goes behind itself. Opening A while the list is [A, B] leaves [B], sends B behind and ends
  // with [B, A].
  std::erase_if(self->_showPanels, [panel](const auto& p) { return p.get() == panel; });
  if (PanelBase* top = self->Top()) {
    top->OnGoBehind();
    // The panel below may have closed this one in its handler.
    if (!panel->alive()) return false;
  }
  self->_showPanels.emplace_back(panel);

  engine::Node* node = panel->node();
  engine::Node* root =
      IsModal(name) && self->_modalRoot ? self->_modalRoot.get() : self->_root.get();
  node->SetParent(root, false);
  node->localPosition(glm::vec3(0));
  node->localScale(glm::vec3(1));
  node->localRotation(glm::quat(1, 0, 0, 0));
  if (auto* rect = node->GetComponent<engine::RectTransform>()) {
    rect->sizeDelta(glm::vec2(0));
    rect->anchoredPosition(glm::vec2(0));
  }
  // The last sibling draws over the others.
  node->SetAsLastSibling();
  node->SetActive(true);

  panel->OnOpenPanel(paras);
  // The result says that a panel was found, not that it is still shown: one that closes itself
  // during its opening also gives true.
  return true;
}

bool PanelMgr::IsShown(PanelName name) {
  PanelMgr* self = _inst();
  if (!self) return false;
  self->Prune();
  return std::any_of(self->_showPanels.begin(), self->_showPanels.end(),
                     [name](const auto& p) { return p && p->name() == name; });
}

bool PanelMgr::Press(PanelName name, PanelButton button) {
  if (!IsShown(name)) return false;
  // IsShown has just confirmed the instance and pruned dead handles, so the lookup meets a live
  // panel.
  PanelBase* panel = _inst()->_panels[name].get();
  return panel && panel->Press(button);
}

void PanelMgr::Close(PanelName name, const EvtArgs& paras) {
  PanelMgr* self = _inst();
  if (!self) return;
  self->Prune();
  auto it = self->_panels.find(name);
  if (it == self->_panels.end()) return;
  PanelBase* panel = it->second.get();

  // The panel is still in both collections while its OnClose runs, so IsShown answers true for it
  // there.
  panel->OnClosePanel(paras);
  // A close made from inside OnClose has done the rest already.
  if (!self->Forget(panel)) return;
  engine::Object::Destroy(panel->node());

  // Also when the closed panel was not the top one.
  if (PanelBase* top = self->Top()) top->OnGoFront();
}

void PanelMgr::CloseAll() {
  PanelMgr* self = _inst();
  if (!self) return;
  self->Prune();
  // A panel opened from an OnClose stays, and stays listed.
  std::vector<engine::Ref<PanelBase>> shown = self->_showPanels;
  for (const engine::Ref<PanelBase>& ref : shown) {
    PanelBase* panel = ref.get();
    if (!panel) continue;
    panel->OnClosePanel({});
    // False when the panel closed itself from its OnClose: that inner close has destroyed the
    // node, and it must not be done twice.
    if (self->Forget(panel)) engine::Object::Destroy(panel->node());
  }
}

void PanelMgr::Back() {
  PanelMgr* self = _inst();
  if (!self || engine::Time::held()) return;
  self->Prune();
  if (PanelBase* top = self->Top()) top->OnBack();
}

bool PanelMgr::IsModal(PanelName name) {
  switch (name) {
    case PanelName::balancePanel:
    case PanelName::equipPanel:
    case PanelName::pausePanel:
    case PanelName::settingPanel:
    case PanelName::quitPanel:
      return true;
    default:
      return false;
  }
}

void PanelMgr::Init() {
  BaseFunc::RemoveChildren(_root.get());
  BaseFunc::RemoveChildren(_modalRoot.get());
}

void PanelMgr::Update() {
  if (engine::Input::backPressed()) Back();
}

// Pruning first matters: a handle left by a destroyed panel would otherwise be found below and
// returned as null, and no new panel would be built.
PanelBase* PanelMgr::GetPanel(PanelName name) {
  Prune();
  if (auto it = _panels.find(name); it != _panels.end()) return it->second.get();
  if (name == PanelName::none) return nullptr;

  // Neither a missing template nor one without a panel is worth a log line: the caller
  // learns it from the result.
  std::string error;
  auto tpl = engine::Resources::TryLoad<engine::Template>(
      ResPath::toTemplatePath(engine::EnumName(name)), &error);
  engine::Node* made = tpl ? tpl->Instantiate(nullptr, true, &error) : nullptr;
  if (!made) return nullptr;
  PanelBase* panel = made->GetComponent<PanelBase>();
  if (!panel) {
    // Nothing else holds the instance, which was made without a parent, so it would stay behind if
    // it were not destroyed here.
    engine::Object::Destroy(made);
    return nullptr;
  }
  _panels[name] = panel;
  panel->name(name);
  return panel;
}

void PanelMgr::Prune() {
  std::erase_if(_panels, [](const auto& entry) { return !entry.second; });
  std::erase_if(_showPanels, [](const auto& p) { return !p; });
}

// The result decides who destroys the node. When OnClose calls Close again, the inner call gets
// true and destroys it, and the outer one gets false and stops. Only addresses are compared, so
// `panel` may already be gone.
bool PanelMgr::Forget(PanelBase* panel) {
  bool loaded = false;
  std::erase_if(_panels, [&](const auto& entry) {
    bool match = entry.second.get() == panel;
    loaded |= match;
    return match;
  });
  std::erase_if(_showPanels, [panel](const auto& p) { return p.get() == panel; });
  return loaded;
}

// Passes over dead handles itself, because handlers may have destroyed panels since the last
// Prune: a list of [A, dead] gives A.
PanelBase* PanelMgr::Top() const {
  for (auto it = _showPanels.rbegin(); it != _showPanels.rend(); ++it)
    if (PanelBase* p = it->get()) return p;
  return nullptr;
}

}  // namespace game
