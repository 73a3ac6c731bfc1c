#pragma once
// The skin panel: a grid of cells (SkinItem), one per hero skin, a page of `_perPage` cells
// at a time with buttons to the previous and next page, the selected skin's home animation, and for
// a selected skin not owned either its requirement with the player's progress ("7/10") or, once the
// requirement is met, a video button that unlocks it. Closing the panel while an owned skin is
// selected makes it the worn skin. Video availability is sampled once, when the panel opens. The
// panel is rebuilt at every opening and owns its cells and the animation instance under its nodes.
#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/Object.h"
#include "game/services/AdType.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Image;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class ScaleShow;
class ShadowText;
class SkinItem;

class SkinPanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<SkinPanel>& t);

  // No argument: selects the worn skin; one skin id: selects that skin.
  void OnOpen(const EvtArgs& paras) override;
  // Wears the selected skin when it is owned.
  void OnClose(const EvtArgs& paras) override;
  // A cell was tapped.
  void OnSelChg(SkinItem* item);
  // The unlock-by-video button.
  void OnClickAd();
  // The page buttons; the selection stays where it was.
  void OnClickPrev();
  void OnClickNext();
  void OnClickClose();
  void OnBack() override { OnClickClose(); }

  SkinItem* curItem() const { return _curItem.get(); }
  // The page shown, from 0, and how many there are.
  uint32_t page() const { return _page; }
  uint32_t pageCount() const;

 private:
  // Redraws the requirement badge, the video button and the home animation for the selection.
  void RefreshBtn();
  // Rebuilds the grid with the cells of page `page` and the page buttons.
  void ShowPage(uint32_t page);
  void OnAdRet(AdRet ret, engine::Ref<SkinItem> item, uint32_t skin);

  engine::Ref<ShadowText> _level;
  engine::Ref<engine::RectTransform> _items;
  std::shared_ptr<engine::Template> _itemTemplate;
  engine::Ref<engine::Image> _tip;
  engine::Ref<ShadowText> _tipTxt;
  // The video button, which pops in when shown.
  engine::Ref<ScaleShow> _ad;
  std::shared_ptr<engine::Sprite> _unlock;
  std::shared_ptr<engine::Sprite> _unlockStar;
  std::shared_ptr<engine::Sprite> _unlockLoginDay;
  engine::Ref<engine::Node> _ani;
  engine::Ref<ShadowText> _pageTxt;  // "1/2"
  engine::Ref<engine::Node> _prev;
  engine::Ref<engine::Node> _next;
  uint32_t _perPage = 12;
  engine::Ref<SkinItem> _curItem;  // the selected skin's cell, when on the page shown
  uint32_t _sel = 0;               // the selected skin
  uint32_t _page = 0;
  bool _adReady = false;
  bool _adShowed = false;
};

}  // namespace game
