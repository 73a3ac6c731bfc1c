#include "game/ui/SkinPanel.h"

#include <fmt/format.h>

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
      .Field("_ani", &SkinPanel::_ani);
}

void SkinPanel::OnOpen(const EvtArgs& paras) {
  const uint32_t sel = SkinArg(paras).value_or(Game::curSkin());
  Audio::SetBG(AudioName::ui, 0.5f, true);
  _adShowed = false;
  _adReady = Ad::IsReady(AdType::video);
  if (_level) _level->text(Lang::Str(StrName::level, {Game::stage()}));

  _curItem.reset();
  SkinItem* first = nullptr;
  if (_items) {
    BaseFunc::RemoveChildren(_items->node());
    const uint32_t count = Cfg::skinNum();
    for (uint32_t id = 1; id <= count; ++id) {
      engine::Node* cell = BaseFunc::NormalizeInit(_itemTemplate, _items->node(), LayerName::None);
      SkinItem* item = cell ? cell->GetComponent<SkinItem>() : nullptr;
      if (!item) continue;
      item->Refresh(this, id);
      if (!first) first = item;
      if (id == sel) _curItem = item;
      item->Sel(id == sel);
    }
  }
  // The grid on _items places the cells. A skin id that is not in the grid selects the first cell
  // rather than nothing.
  if (!_curItem && first) {
    _curItem = first;
    first->Sel(true);
  }
  RefreshBtn();
}

void SkinPanel::OnSelChg(SkinItem* item) {
  if (!item || item == _curItem.get()) return;
  if (_curItem) _curItem->Sel(false);
  item->Sel(true);
  _curItem = item;
  RefreshBtn();
}

void SkinPanel::RefreshBtn() {
  if (_tip) _tip->node()->SetActive(false);
  if (_ad) _ad->node()->SetActive(false);
  if (_ani) BaseFunc::RemoveChildren(_ani.get());
  SkinItem* cur = _curItem.get();
  if (!cur) return;

  const uint32_t skin = cur->skin();
  if (!Game::IsOwnSkin(skin)) {
    const bool met = Game::CanUnlockSkin(skin);
    if (_ad) _ad->node()->SetActive(met);
    if (_tip) _tip->node()->SetActive(!met);
    if (!met) {
      const SkinUnlockInfo info = Cfg::GetSkinUnlockInfo(skin);
      std::shared_ptr<engine::Sprite> badge = _unlock;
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
      Flurry::OnEvt(static_cast<int32_t>(_adReady ? AnalysisEvt::analysis_ad_by_skin_show_btn
                                                  : AnalysisEvt::analysis_ad_by_skin_show_nobtn));
      _adShowed = true;
    }
  }

  if (!_ani) return;
  auto tpl = engine::Resources::Load<engine::Template>(
      ResPath::toAnimationPath(fmt::format("{}_home", skin)));
  if (engine::Node* ani = BaseFunc::NormalizeInit(tpl, _ani.get(), LayerName::UI))
    BaseFunc::ChgRenderLayer(ani, 1, SortLayerName::None, false);
}

void SkinPanel::OnClickAd() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  if (!_adReady) {
    Tip::Float(Lang::Str(StrName::adNotReady), 0);
    return;
  }
  if (!_curItem) return;
  Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_skin_video_btn));
  // The skin asked for is the one unlocked, even if the selection moved meanwhile.
  engine::Ref<SkinPanel> self(this);
  engine::Ref<SkinItem> item = _curItem;
  const uint32_t skin = _curItem->skin();
  Ad::Show(AdType::video, [self, item, skin](AdRet ret) {
    if (SkinPanel* panel = self.get()) panel->OnAdRet(ret, item, skin);
  });
}

void SkinPanel::OnAdRet(AdRet ret, engine::Ref<SkinItem> item, uint32_t skin) {
  if (ret != AdRet::showed) return;
  Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_skin_video_finish));
  Game::AddOwnSkin(skin);
  if (item) item->Refresh(this, skin);
  RefreshBtn();
}

void SkinPanel::OnClose(const EvtArgs&) {
  if (_curItem && Game::IsOwnSkin(_curItem->skin())) Game::curSkin(_curItem->skin());
}

void SkinPanel::OnClickClose() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  Close();
  PanelMgr::Open(PanelName::mainPanel);
}

}  // namespace game
