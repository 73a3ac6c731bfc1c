/*
 * Waits, frame by frame, for the home panel, then swaps in the editor and destroys its whole node,
 * so the swap happens once.
 */
#include "game/editor/EditorLaunch.h"

#include "engine/scene/Node.h"
#include "game/ui/PanelMgr.h"

namespace game {

void EditorLaunch::Update() {
  if (!PanelMgr::IsShown(PanelName::mainPanel)) return;
  PanelMgr::Close(PanelName::mainPanel);
  PanelMgr::Open(PanelName::editorPanel);
  engine::Object::Destroy(node());
}

}  // namespace game
