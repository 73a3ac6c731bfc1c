#pragma once
// Entry points of the engine layer that the app and the tests call once at start-up.

namespace engine {

// Registers every engine component type with the template loader, under the type name
// that templates use. Idempotent.
void RegisterEngineComponents();

}  // namespace engine
