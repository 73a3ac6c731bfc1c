#pragma once
// The home panel (mainPanel). Opened without arguments it shows the home view (start, stage
// select, skins, rank list); opened with any argument, the pass view after a passed stage,
// with the worn skin's celebration, and it announces a skin that has become unlockable by
// opening the new-skin notice over itself. Both views show the star total and the stage
// progress on the background of the chapter played next; the home view names that chapter.
// The gear opens the settings over it; the back key asks whether to quit. "Make" opens the
// stage editor, "Play a code" plays the stage code on the clipboard. Its nodes are the
// template's; it keeps no state between openings.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Node;
class Image;
}  // namespace engine

namespace game {

class ShadowText;

class MainPanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<MainPanel>& t);

  void OnOpen(const EvtArgs& paras) override;
  void OnClose(const EvtArgs& paras) override;
  // The celebration hides under a panel shown over this one, and comes back with it gone.
  void OnGoBehind() override;
  void OnGoFront() override;
  void OnDestroy() override;
  // Asks before quitting (the quit panel over this one).
  void OnBack() override;
  // A language change redraws the progress and chapter texts.
  void OnSettingChg(const EvtArgs& paras);

  // Buttons.
  void OnClickStart();
  // start: OnClickStart.
  bool Press(PanelButton button) override;
  void OnClickStar();
  void OnClickSkin();
  void OnClickRankList();
  void OnClickSetting();
  // The stage editor in place of this panel.
  void OnClickMake();
  // Plays the stage whose code is on the clipboard; a tip says why when it holds none.
  void OnClickPlayCode();

 private:
  // Opens the new-skin notice when a skin is there to announce.
  bool CheckShowEquip();
  void DrawProgress();

  engine::Ref<engine::Node> _homeNode;
  engine::Ref<engine::Node> _passNode;
  engine::Ref<ShadowText> _progress;
  engine::Ref<ShadowText> _curStar;
  engine::Ref<ShadowText> _chapter;
  engine::Ref<engine::Node> _role;
  engine::Ref<engine::Image> _backdrop;  // the chapter's background, as its stages show it
  engine::Ref<ShadowText> _make;
  engine::Ref<ShadowText> _playCode;
  // A code from the clipboard is being played: back home, the hundred stages are played again.
  static inline bool _playingCode = false;
};

}  // namespace game
