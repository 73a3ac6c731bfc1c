/*
 * Ties the type names "EditorPanel" and "EditorLaunch" to their classes, so that a template can
 * name them as components.
 */
#include "game/editor/EditorComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/editor/EditorLaunch.h"
#include "game/editor/EditorPanel.h"

namespace game {

void RegisterEditorComponents() {
  engine::ComponentRegistry::Add<EditorPanel>("EditorPanel");
  engine::ComponentRegistry::Add<EditorLaunch>("EditorLaunch");
}

}  // namespace game
