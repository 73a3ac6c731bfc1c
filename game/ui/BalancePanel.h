#pragma once
// The stage result (balancePanel), shown over the in-stage panel when a stage is passed. Its
// animation, a timed routine of the panel, lets the earned stars fall in one after another
// (passing, every buddy rescued, within the star time), shows the buddies laughing or
// crying, pops in the time used and counts the star total up. Replay starts the passed stage
// again; next leaves the stage for the home panel's pass view. Both work at any moment of
// the animation, which ends with the panel. Opened with [passed stage, star total before,
// rescue star, time star]: the stars are the stage's own count, so the panel and the store
// never disagree.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "game/progress/StageStars.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Image;
}

namespace engine {
class Node;
}  // namespace engine

namespace game {

class ShadowText;

class BalancePanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<BalancePanel>& t);

  void OnOpen(const EvtArgs& paras) override;
  // Stops the animation wherever it is.
  void OnClose(const EvtArgs& paras) override;

  // The result animation; `oldStar` is the star total before the pass, `stars` those the
  // stage counted and stored.
  engine::Routine PassAni(uint32_t oldStar, StageStars stars);

  // Buttons.
  void OnClickReplay();
  void OnClickNext();
  // The back key goes on as the next button does: the stage is over.
  void OnBack() override { OnClickNext(); }
  // replay and next.
  bool Press(PanelButton button) override;

 private:
  // Star `i` begins to fall (its sound, its falling animation shown).
  void FallAni(size_t i);
  // Star `i` has landed: the falling animation gives way to the star at rest.
  void FallEnd(size_t i);
  engine::Node* StarChild(size_t i, const char* name) const;
  void ShowTotal(uint32_t total);

  engine::Ref<ShadowText> _time;
  engine::Ref<ShadowText> _curStar;
  std::vector<engine::Ref<engine::Node>> _stars;
  std::vector<engine::Ref<engine::Image>> _buddy;
  std::shared_ptr<const engine::Sprite> _cry;
  std::shared_ptr<const engine::Sprite> _laugh;
  uint32_t _oldStage = 0;
};

}  // namespace game
