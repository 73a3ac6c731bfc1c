/*
 * Both overloads convert the id to int32_t and pass it to Flurry.
 */
#include "game/services/Analysis.h"

#include "game/services/Flurry.h"

namespace game {

void Analysis::AddEvt(AnalysisEvt id) { Flurry::OnEvt(static_cast<int32_t>(id)); }

void Analysis::AddEvt(uint32_t id) { Flurry::OnEvt(static_cast<int32_t>(id)); }

}  // namespace game
