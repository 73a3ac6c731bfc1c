#pragma once
// One cell of the skin grid: the skin's head picture on a background that tells its state
// (owned, unlockable now by a video, or which requirement is still missing), a badge for a
// skin not owned, and the selection frame. A tap goes to the panel. It owns nothing but its
// look; the sprites come from "ui/skinPanel/".
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class SkinPanel;

class SkinItem : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SkinItem>& t);

  // Binds the cell to a skin and draws it.
  void Refresh(SkinPanel* panel, uint32_t skin);
  // Shows or hides the selection frame.
  void Sel(bool sel);
  // The cell's button.
  void OnClick();

  uint32_t skin() const { return _skin; }

 private:
  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::Image> _head;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Node> _sel;
  engine::Ref<SkinPanel> _panel;
  uint32_t _skin = 0;
};

}  // namespace game
