#pragma once
// The tutorial stage's guide: its rescue hint shows until the first buddy rescue.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/EvtArgs.h"
#include "game/stage/GuideStub.h"

namespace game {

class Guide : public engine::Component, private GuideDesc {
 public:
  // Copies the GuideStub.
  void Init();

  // Listens to buddyRescue while enabled.
  void OnEnable() override;
  void OnDisable() override;

  // buddyRescue: hides the hint; the arguments are not read.
  void OnBuddyRescue(const EvtArgs& paras);
};

}  // namespace game
