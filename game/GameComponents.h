#pragma once
// Entry point of the game layer that the app and the tests call once at start-up, after
// the engine's.

namespace game {

// Registers every game component type with the template loader under the type name that
// templates use, and defines the node layers the game names. Idempotent.
void RegisterGameComponents();

}  // namespace game
