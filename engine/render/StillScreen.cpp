/*
 * Counts consecutive unchanged frames in file-level state and turns that count into a wait before
 * the next frame; any change, wake or invalidation restarts it.
 */
#include "engine/render/StillScreen.h"

#include <algorithm>

namespace engine {
namespace {

bool gEnabled = false;
bool gInvalid = false;
int gUnchanged = 0;  // frames in a row whose picture did not change

}  // namespace

void StillScreen::Enable(bool on) { gEnabled = on; }

bool StillScreen::enabled() { return gEnabled; }

void StillScreen::Reset() {
  gInvalid = false;
  gUnchanged = 0;
}

// Counts even while disabled, so enabling can make the screen still at once. The cap prevents
// overflow on a long-still screen.
void StillScreen::Drawn(bool changed) {
  gUnchanged = changed ? 0 : std::min(gUnchanged + 1, kSettleFrames);
}

void StillScreen::Wake() { gUnchanged = 0; }

void StillScreen::Invalidate() {
  gInvalid = true;
  gUnchanged = 0;
}

bool StillScreen::TakeInvalid() {
  const bool invalid = gInvalid;
  gInvalid = false;
  return invalid;
}

bool StillScreen::still() { return gEnabled && gUnchanged >= kSettleFrames; }

double StillScreen::WaitSeconds(double sinceFrameStart) {
  if (!still()) return 0;
  // 0.02 s into the 0.083 s period leaves about 0.063 s; past the period, 0.
  return std::max(kStillFrameSeconds - sinceFrameStart, 0.0);
}

}  // namespace engine
