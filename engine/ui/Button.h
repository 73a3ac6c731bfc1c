#pragma once
// A pressable UI element: a press that starts on it and is released on it (it being the
// topmost button under the pointer both times) is a click, which calls the bound handlers in
// order and then sends the optional message by name. A button with no action (not
// interactable, or with neither handlers nor a message) takes no press: the press goes on to
// the game as one beside it would. While not interactable its target graphic shows the
// disabled colour; pressed and normal colours tint it otherwise. Presses come from UiPointer.
// It owns its handler list; the handlers' owners must outlive it or be removed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class Node;

class Button : public Component {
 public:
  // Called in order on each click. Templates cannot bind functions: code adds its handlers
  // (in Awake, or when a panel opens).
  std::vector<std::function<void()>> onClick;

  bool interactable() const { return _interactable; }
  void interactable(bool v);
  // A method name delivered on each click, after the handlers, to the components of
  // onClickTarget, or when that is not set to the nearest node from the button upwards that
  // has a component answering it (the panel on the template's root, typically).
  const std::string& onClickMessage() const { return _onClickMessage; }
  void onClickMessage(std::string v) { _onClickMessage = std::move(v); }
  Node* onClickTarget() const { return _onClickTarget.get(); }
  void onClickTarget(Node* v);
  // The graphic the state colours tint; when not set, the first graphic on the button's node.
  Graphic* targetGraphic() const;
  void targetGraphic(Graphic* v);
  Color normalColor() const { return _normalColor; }
  void normalColor(Color v);
  Color pressedColor() const { return _pressedColor; }
  void pressedColor(Color v);
  Color disabledColor() const { return _disabledColor; }
  void disabledColor(Color v);
  // A press that began on it is held.
  bool pressed() const { return _pressed; }
  // A click would do something: interactable, enabled on an active node, with a handler or
  // a message.
  bool HasAction() const;

  // A click: the handlers, then the message. Nothing while not interactable, disabled or on
  // an inactive node. Handlers after one that destroyed the button are not called.
  void Click();
  // The pointer went down on the button (true) or the press ended or left for a drag.
  void SetPressed(bool pressed);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Button>& t);

 private:
  void RefreshTint();

  bool _interactable = true;
  bool _pressed = false;
  std::string _onClickMessage;
  Ref<Node> _onClickTarget;
  Ref<Graphic> _targetGraphic;
  Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color _disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
};

}  // namespace engine
