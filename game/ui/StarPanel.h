#pragma once
// The stage select panel: every stage with the stars held on it, in a recycling scroll list
// whose rows (StarItem) it fills. A stage with no stars or with three replays at once; one
// with one or two opens a chooser that shows its stars and offers a rewarded video adding a
// star. Video availability is sampled once per opening, at the first chooser. It owns no
// state beyond one opening: the panel is rebuilt every time it opens.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollDataSource.h"
#include "game/services/AdType.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Image;
class Node;
class ScrollList;
}  // namespace engine

namespace game {

class ShadowText;
class StarItem;

class StarPanel : public PanelBase, public engine::ScrollDataSource {
 public:
  static void Describe(engine::TypeBuilder<StarPanel>& t);

  void OnOpen(const EvtArgs& paras) override;
  // Sends "Init" and "ScrollCellIndex" to the row's components.
  void ProvideData(engine::Node* row, int idx) override;
  void OnItemClick(StarItem* item);
  // A tap on a locked row: the tip names the stage whose pass goes on.
  void OnLockedClick(StarItem* item);

  // Closes the chooser (silently).
  void OnChooseClick();
  // Plays the chosen stage.
  void OnClickReplay();
  // The chooser's video button: one more star for the chosen stage.
  void OnClickAd();
  // Back to the home panel.
  void OnClickClose();
  // The back key shuts the chooser first, then the panel.
  void OnBack() override;

 private:
  void RefreshStar();
  void RefreshChoose(uint32_t star);
  void OnAdRet(AdRet ret);

  engine::Ref<engine::ScrollList> _scroll;
  engine::Ref<ShadowText> _curStar;
  engine::Ref<engine::Node> _choose;
  std::vector<engine::Ref<engine::Image>> _stars;
  engine::Ref<engine::Node> _ad;
  std::shared_ptr<engine::Sprite> _gain;
  std::shared_ptr<engine::Sprite> _gray;
  engine::Ref<StarItem> _curItem;
  bool _adReady = false;
  bool _adShowed = false;
};

}  // namespace game
