/*
 * Runs the skin grid from opening to closing. OnOpen picks the selected skin and the page it lies
 * on, ShowPage rebuilds the cells of that page, and RefreshBtn redraws what depends on the
 * selection, also after a tap or a finished video. The selection is kept as a skin id in _sel,
 * because its cell in _curItem exists only while its page is shown. Ids run from 1, and 0 means
 * that no skin is selected.
 */
#include "game/ui/SkinPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseFunc.h"
#include "game/core/ResPath.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/services/Ad.h"
#include "game/services/AnalysisEvt.h"
#include "game/services/Audio.h"
#include "game/services/Flurry.h"
#include "game/stage/ScaleShow.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/ShadowText.h"
#include "game/ui/SkinItem.h"
#include "game/ui/Tip.h"

namespace game {
namespace {

// The skin id an open argument carries, whichever integer kind it was boxed as.
std::optional<uint32_t> SkinArg(const EvtArgs& paras) {
  if (paras.empty()) return std::nullopt;
  if (const auto* u = std::get_if<uint32_t>(&paras[0])) return *u;
  // A negative id is refused, as the cast would turn it into a huge one.
  if (const auto* i = std::get_if<int32_t>(&paras[0]); i && *i >= 0)
    return static_cast<uint32_t>(*i);
  return std::nullopt;
}

}  // namespace

void SkinPanel::Describe(engine::TypeBuilder<SkinPanel>& t) {
  t.Field("_level", &SkinPanel::_level)
      .Field("_items", &SkinPanel::_items)
      .Field("_itemTemplate", &SkinPanel::_itemTemplate)
      .Field("_tip", &SkinPanel::_tip)
      .Field("_tipTxt", &SkinPanel::_tipTxt)
      .Field("_ad", &SkinPanel::_ad)
      .Field("_unlock", &SkinPanel::_unlock)
      .Field("_unlockStar", &SkinPanel::_unlockStar)
      .Field("_unlockLoginDay", &SkinPanel::_unlockLoginDay)
      .Field("_ani", &SkinPanel::_ani)
      .Field("_pageTxt", &SkinPanel::_pageTxt)
      .Field("_prev", &SkinPanel::_prev)
      .Field("_next", &SkinPanel::_next)
      .Field("_perPage", &SkinPanel::_perPage);
}

void SkinPanel::OnOpen(const EvtArgs& paras) {
  const uint32_t sel = SkinArg(paras).value_or(Game::curSkin());
  Audio::SetBG(AudioName::ui, 0.5f, true);
  // Cleared at each opening, so the video button is reported at most once per opening.
  _adShowed = false;
  _adReady = Ad::IsReady(AdType::video);
  if (_level) _level->text(Lang::Str(StrName::level, {Game::stage()}));

  const uint32_t count = Cfg::skinNum();
  // A skin id that is not in the grid selects the first skin rather than nothing.
  _sel = sel >= 1 && sel <= count ? sel : std::min(count, 1u);
  // Ids start at 1, hence the - 1: with 12 cells a page, skin 12 gives 11 / 12 = page 0 and skin
  // 13 gives page 1.
  ShowPage(_sel == 0 ? 0 : (_sel - 1) / std::max(_perPage, 1u));
}

uint32_t SkinPanel::pageCount() const {
  const uint32_t per = std::max(_perPage, 1u);
  // Rounds up: 13 skins at 12 a page give (13 + 11) / 12 = 2. The minimum of 1 keeps pageCount() -
  // 1 from wrapping below zero when there are no skins.
  return std::max((Cfg::skinNum() + per - 1) / per, 1u);
}

void SkinPanel::ShowPage(uint32_t page) {
  const uint32_t per = std::max(_perPage, 1u);
  _page = std::min(page, pageCount() - 1);
  // Let go before the old cells are removed, and set again only if the selected skin is on the new
  // page.
  _curItem.reset();
  if (_items) {
    BaseFunc::RemoveChildren(_items->node());
    // The last page may be short: for 13 skins at 12 a page, page 1 runs from id 13 to min(13, 24)
    // = 13.
    const uint32_t last = std::min(Cfg::skinNum(), (_page + 1) * per);
    for (uint32_t id = _page * per + 1; id <= last; ++id) {
      engine::Node* cell = BaseFunc::NormalizeInit(_itemTemplate, _items->node(), LayerName::None);
      SkinItem* item = cell ? cell->GetComponent<SkinItem>() : nullptr;
      if (!item) continue;
      item->Refresh(this, id);
      if (id == _sel) _curItem = item;
      item->Sel(id == _sel);
    }
  }
  // The grid on _items places the cells.
  const bool paged = pageCount() > 1;
  if (_prev) _prev->SetActive(paged && _page > 0);
  if (_next) _next->SetActive(paged && _page + 1 < pageCount());
  if (_pageTxt) {
    _pageTxt->node()->SetActive(paged);
    _pageTxt->text(fmt::format("{}/{}", _page + 1, pageCount()));
  }
  RefreshBtn();
}

void SkinPanel::OnClickPrev() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  // Without the test, 0 - 1 would wrap and ShowPage would clamp it to the last page.
  if (_page > 0) ShowPage(_page - 1);
}

void SkinPanel::OnClickNext() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  if (_page + 1 < pageCount()) ShowPage(_page + 1);
}

void SkinPanel::OnSelChg(SkinItem* item) {
  if (!item || item == _curItem.get()) return;
  // There is no old cell to unmark when the selected skin is on another page.
  if (_curItem) _curItem->Sel(false);
  item->Sel(true);
  _curItem = item;
  _sel = item->skin();
  RefreshBtn();
}

// First hides the badge and the video button and removes the old animation, so nothing of the
// previous skin stays when the new one is owned or there is none.
void SkinPanel::RefreshBtn() {
  if (_tip) _tip->node()->SetActive(false);
  if (_ad) _ad->node()->SetActive(false);
  if (_ani) BaseFunc::RemoveChildren(_ani.get());
  if (_sel == 0) return;

  const uint32_t skin = _sel;
  if (!Game::IsOwnSkin(skin)) {
    const bool met = Game::CanUnlockSkin(skin);
    if (_ad) _ad->node()->SetActive(met);
    if (_tip) _tip->node()->SetActive(!met);
    if (!met) {
      const SkinUnlockInfo info = Cfg::GetSkinUnlockInfo(skin);
      std::shared_ptr<engine::Sprite> badge = _unlock;
      // The stage count is the default; the star and login day types replace both the badge and
      // the number.
      uint32_t progress = Game::maxStage();
      if (info.type == SkinUnlockType::star) {
        badge = _unlockStar;
        progress = Game::totalStar();
      } else if (info.type == SkinUnlockType::loginDay) {
        badge = _unlockLoginDay;
        progress = Game::loginDay();
      }
      if (_tip) _tip->sprite(badge);
      if (_tipTxt) _tipTxt->text(fmt::format("{}/{}", progress, info.para));
    } else if (!_adShowed) {
      // Tells apart a button shown with a video ready from one shown without.
      Flurry::OnEvt(static_cast<int32_t>(_adReady ? AnalysisEvt::analysis_ad_by_skin_show_btn
                                                  : AnalysisEvt::analysis_ad_by_skin_show_nobtn));
      _adShowed = true;
    }
  }

  // The animation is shown for owned and locked skins alike, so the player can look at a skin
  // before having it.
  if (!_ani) return;
  auto tpl = engine::Resources::Load<engine::Template>(
      ResPath::toAnimationPath(fmt::format("{}_home", skin)));
  if (engine::Node* ani = BaseFunc::NormalizeInit(tpl, _ani.get(), LayerName::UI))
    BaseFunc::ChgRenderLayer(ani, 1, SortLayerName::None, false);
}

void SkinPanel::OnClickAd() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  if (!_adReady) {
    Tip::Float([] { return Lang::Str(StrName::adNotReady); }, 0);
    return;
  }
  if (_sel == 0) return;
  Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_skin_video_btn));
  // The skin asked for is the one unlocked, even if the selection moved meanwhile.
  engine::Ref<SkinPanel> self(this);
  engine::Ref<SkinItem> item = _curItem;
  const uint32_t skin = _sel;
  // The panel may be gone when the video ends, so the callback holds a Ref and checks it instead
  // of capturing this.
  Ad::Show(AdType::video, [self, item, skin](AdRet ret) {
    if (SkinPanel* panel = self.get()) panel->OnAdRet(ret, item, skin);
  });
}

void SkinPanel::OnAdRet(AdRet ret, engine::Ref<SkinItem> item, uint32_t skin) {
  // Any other result unlocks nothing and leaves the panel as it was.
  if (ret != AdRet::showed) return;
  Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_skin_video_finish));
  // Ownership is stored before the redraws, since RefreshBtn reads it to decide whether the video
  // button goes away.
  Game::AddOwnSkin(skin);
  // The cell is gone when the page changed meanwhile.
  if (item && item->skin() == skin) item->Refresh(this, skin);
  RefreshBtn();
}

void SkinPanel::OnClose(const EvtArgs&) {
  // A locked skin may be selected just to look at it; the worn skin then stays as it was.
  if (_sel != 0 && Game::IsOwnSkin(_sel)) Game::curSkin(_sel);
}

void SkinPanel::OnClickClose() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  Close();
  PanelMgr::Open(PanelName::mainPanel);
}

}  // namespace game
