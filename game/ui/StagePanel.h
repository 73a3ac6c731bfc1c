#pragma once
// The overlay while a stage is played (stagePanel): the stage clock, the progress towards
// the success line, which buddies are rescued, a banner once the stage is passed, and after
// a failed attempt the button that skips the stage by a rewarded video (or its greyed copy
// when no video is ready), and the pause button. The player's left-handed setting mirrors the
// controls of the top row (pause and skip buttons, buddy icons, clock) to the other side;
// a language change redraws the clock's text. It reads what it shows from the stage and redraws
// only on the stage's events, which it hears from its opening to its closing. Its nodes and sprites
// are the template's.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Node;
class Image;
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

class ShadowText;

class StagePanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<StagePanel>& t);

  // Starts hearing the stage's events and draws the clock and the buddies; the arguments
  // are not read.
  void OnOpen(const EvtArgs& paras) override;
  // Stops hearing them.
  void OnClose(const EvtArgs& paras) override;
  void OnDestroy() override;

  // Event handlers.
  // [0] bool: show (true) or hide the skip button; a missing argument hides it.
  void OnShowStageAD(const EvtArgs& paras);
  void OnTimeChg(const EvtArgs& paras);
  void OnStageBegin(const EvtArgs& paras);
  void OnStagePass(const EvtArgs& paras);
  void OnBuddyRescue(const EvtArgs& paras);
  void OnProgressChg(const EvtArgs& paras);

  void OnSettingChg(const EvtArgs& paras);

  // The skip button.
  void OnClickAd();
  // The pause button; the back key does the same.
  void OnClickPause();
  void OnBack() override { OnClickPause(); }

 private:
  void Listen(bool on);
  // Puts the controls of `_mirror` on the left (true) or on their template side.
  void Mirror(bool left);

  engine::Ref<engine::Node> _levelClear;
  engine::Ref<engine::Node> _ad;
  engine::Ref<engine::Node> _adGray;
  engine::Ref<ShadowText> _time;
  std::vector<engine::Ref<engine::Image>> _buddy;
  std::shared_ptr<const engine::Sprite> _rescued;
  std::shared_ptr<const engine::Sprite> _unrescue;
  engine::Ref<engine::Slider> _progress;
  engine::Ref<engine::Node> _pause;
  // What the left-handed layout moves to the other side.
  std::vector<engine::Ref<engine::RectTransform>> _mirror;
  bool _mirrored = false;
  // The whole seconds the clock shows; none before the first drawing of an opening.
  std::optional<long long> _shownSeconds;
};

}  // namespace game
