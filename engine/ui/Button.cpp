/*
 * Turns state changes into a tint on one graphic, and clicks into calls. Each setter that affects
 * the look stores its value and ends in RefreshTint, which picks the colour from the interactable
 * and pressed flags. Click runs the handlers first, then passes the message to Messages, which
 * finds the answering methods by name.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Messages.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Setter<bool>("interactable", static_cast<void (Button::*)(bool)>(&Button::interactable))
      .Field("onClickMessage", &Button::_onClickMessage)
      .Field("onClickTarget", &Button::_onClickTarget)
      .Field("targetGraphic", &Button::_targetGraphic)
      .Field("normalColor", &Button::_normalColor)
      .Field("pressedColor", &Button::_pressedColor)
      .Field("disabledColor", &Button::_disabledColor);
}

void Button::onClickTarget(Node* v) { _onClickTarget = v; }

void Button::interactable(bool v) {
  _interactable = v;
  // Without this, a button switched off in mid-press would show its pressed colour when made
  // interactable again.
  if (!v) _pressed = false;
  RefreshTint();
}

Graphic* Button::targetGraphic() const {
  if (Graphic* g = _targetGraphic.get()) return g;
  return node() ? node()->GetComponent<Graphic>() : nullptr;
}

void Button::targetGraphic(Graphic* v) {
  // The getter also finds the fallback graphic on the node, so one that was tinted without being
  // set explicitly is cleared too before the new one takes over.
  if (Graphic* old = targetGraphic(); old && old != v) old->tint(Color{});
  _targetGraphic = v;
  RefreshTint();
}

void Button::normalColor(Color v) {
  _normalColor = v;
  RefreshTint();
}

void Button::pressedColor(Color v) {
  _pressedColor = v;
  RefreshTint();
}

void Button::disabledColor(Color v) {
  _disabledColor = v;
  RefreshTint();
}

void Button::SetPressed(bool pressed) {
  _pressed = pressed && _interactable;
  RefreshTint();
}

void Button::OnEnable() {
  _pressed = false;
  RefreshTint();
}

void Button::OnDisable() {
  _pressed = false;
  // A switched-off button leaves its graphic as drawn without it.
  if (Graphic* g = targetGraphic()) g->tint(Color{});
}

void Button::RefreshTint() {
  Graphic* g = targetGraphic();
  if (!g || !alive()) return;
  if (!_interactable) {
    g->tint(_disabledColor);
  } else {
    g->tint(_pressed ? _pressedColor : _normalColor);
  }
}

bool Button::HasAction() const {
  if (!_interactable || !alive() || !isActiveAndEnabled()) return false;
  for (const auto& handler : onClick) {
    if (handler) return true;
  }
  return !_onClickMessage.empty();
}

void Button::Click() {
  if (!_interactable || !alive() || !isActiveAndEnabled()) return;
  // A handler may destroy this button, so the handle is tested before each call and again before
  // the message members are read.
  const Ref<Button> self(this);
  // Handlers may add or remove handlers: the click calls the list as it was.
  const std::vector<std::function<void()>> handlers = onClick;
  for (const auto& handler : handlers) {
    if (!self) return;
    if (handler) handler();
  }
  if (!self || _onClickMessage.empty()) return;
  if (Node* target = _onClickTarget.get()) {
    Messages::Send(target, _onClickMessage);
    return;
  }
  // The walk starts at the button's own node and stops at the first that answers, so nodes further
  // up do not get the message.
  for (Node* n = node(); n; n = n->parent()) {
    if (Messages::Handles(n, _onClickMessage)) {
      Messages::Send(n, _onClickMessage);
      return;
    }
  }
  Log("button \"{}\": nothing above it answers {}", node()->name(), _onClickMessage);
}

}  // namespace engine
