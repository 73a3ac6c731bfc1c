#pragma once
// The composition root: the one place that knows every part of the game and wires them
// together, so that the game's folders need not know each other. The app, the tests, the
// benchmarks and the fuzz targets call it once at start-up, after the engine's registration.

namespace app {

// Registers every game component type (the game's own and the boot's Controller) and hands
// the stage the panels and tips it opens. Idempotent.
void RegisterGame();

}  // namespace app
