#pragma once
// Forwards analytics ids to Flurry. Kept for callers that name ids by AnalysisEvt; the game's
// own senders call Flurry::OnEvt directly.
#include <cstdint>

#include "game/services/AnalysisEvt.h"

namespace game {

class Analysis {
 public:
  static void AddEvt(AnalysisEvt id);
  static void AddEvt(uint32_t id);
};

}  // namespace game
