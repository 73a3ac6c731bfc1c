#pragma once
// --prove-stage CODE|FILE: the proof of a shared stage, headless, in processes of this binary
// of their own: the naive players (never pressing, holding once, taps to fixed rhythms,
// random taps) must all fail it, and the built-in player's search must pass it with a margin
// of at least 2 frames for each release. Prints "proven MARGIN SECONDS" (status 0) or
// "not proven: REASON" (status 3); a code that is not sound is status 2.
#include "app/AppOptions.h"

int ProveStage(const AppOptions& options);
