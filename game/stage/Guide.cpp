/*
 * Copies the authored hint from the GuideStub and switches it off on a buddyRescue event.
 */
#include "game/stage/Guide.h"

#include "game/core/EvtCenter.h"
#include "game/stage/GuideStub.h"

namespace game {

void Guide::Init() {
  // Without a stub the hint stays empty, which OnBuddyRescue checks for.
  if (const GuideStub* stub = GetComponent<GuideStub>()) static_cast<GuideDesc&>(*this) = *stub;
}

void Guide::OnEnable() { EvtCenter::On(Evt::buddyRescue, this, &Guide::OnBuddyRescue); }

void Guide::OnDisable() { EvtCenter::Off(Evt::buddyRescue, this, &Guide::OnBuddyRescue); }

void Guide::OnBuddyRescue(const EvtArgs&) {
  if (_rescueTip) _rescueTip->SetActive(false);
}

}  // namespace game
