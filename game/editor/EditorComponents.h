#pragma once
// The editor's components, registered with the template loader by type name.
namespace game {

void RegisterEditorComponents();

}  // namespace game
