#pragma once
// The stars one finished attempt earned: one for finishing, plus the rescue star and the time
// star when earned. The stage stores count(); the result panel shows exactly these.
#include <cstdint>

namespace game {

struct StageStars {
  bool rescue = false;  // every buddy rescued (always, in a stage without buddies)
  bool time = false;    // the whole seconds within the stage's star time

  uint32_t count() const { return 1 + (rescue ? 1 : 0) + (time ? 1 : 0); }
};

}  // namespace game
