#pragma once
// Start-up, the main loop and shut-down of the game process.
#include "app/AppOptions.h"

// Boots the engine and the game with these options and runs frames until the game quits,
// the window closes or --frames is reached. Returns the process exit status (0: clean
// end; otherwise one line on stderr says why).
int RunApp(const AppOptions& options);
