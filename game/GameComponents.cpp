/*
 * Fills the tables that let data name game code: ComponentRegistry ties a string to a component
 * type, and Messages ties a string to a method of one type. Node layers and sorting layers are set
 * first, then types and handlers are added, partly through two local helpers that keep a panel's
 * type and its handlers together. A template naming "StarItem" thus gets that type, and "OnClick"
 * sent to it reaches StarItem::OnClick. The tables are shared by the whole program, so this has to
 * run before a scene or template that uses these names is built.
 */
#include "game/GameComponents.h"

#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Messages.h"
#include "game/autoplay/AutoPlay.h"
#include "game/core/DestroySelf.h"
#include "game/core/RenderLayer.h"
#include "game/core/Setting.h"
#include "game/editor/EditorComponents.h"
#include "game/progress/Cfg.h"
#include "game/progress/Lang.h"
#include "game/runs/Ghost.h"
#include "game/runs/RunPlayer.h"
#include "game/runs/RunRecorder.h"
#include "game/services/Ad.h"
#include "game/services/Audio.h"
#include "game/services/Flurry.h"
#include "game/services/IS.h"
#include "game/services/Vibrate.h"
#include "game/stage/BoardStub.h"
#include "game/stage/BuddyStub.h"
#include "game/stage/CameraFollow.h"
#include "game/stage/EffectGenerator.h"
#include "game/stage/FailLine.h"
#include "game/stage/FailLineStub.h"
#include "game/stage/Guide.h"
#include "game/stage/GuideStub.h"
#include "game/stage/HookStub.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/ResolutionAdjust.h"
#include "game/stage/Role.h"
#include "game/stage/RoleStub.h"
#include "game/stage/Rope.h"
#include "game/stage/RopeStub.h"
#include "game/stage/ScaleShow.h"
#include "game/stage/Shadow.h"
#include "game/stage/SimpleTouch.h"
#include "game/stage/Stage.h"
#include "game/stage/StageStub.h"
#include "game/stage/SuccLine.h"
#include "game/stage/SuccLineStub.h"
#include "game/stage/TunnelStub.h"
#include "game/ui/BalancePanel.h"
#include "game/ui/EquipPanel.h"
#include "game/ui/LangText.h"
#include "game/ui/MainPanel.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/PausePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RankItem.h"
#include "game/ui/RankList.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/SettingToggle.h"
#include "game/ui/ShadowText.h"
#include "game/ui/ShadowTextMesh.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinPanel.h"
#include "game/ui/StagePanel.h"
#include "game/ui/StarItem.h"
#include "game/ui/StarPanel.h"
#include "game/ui/Tip.h"

namespace game {
namespace {

// The stage select, skin and rank panels, their rows, and the calls their buttons and scroll
// lists deliver by name.
void RegisterSelectPanels() {
  using engine::ComponentRegistry;
  using engine::Messages;
  // The compiler checks the type and the method pointer but not the string. Renaming a class or
  // method in code leaves the string as it was, while changing the string also means changing the
  // templates that use it.
  ComponentRegistry::Add<StarPanel>("StarPanel");
  ComponentRegistry::Add<StarItem>("StarItem");
  Messages::Register<StarPanel>("OnChooseClick", &StarPanel::OnChooseClick);
  Messages::Register<StarPanel>("OnClickReplay", &StarPanel::OnClickReplay);
  Messages::Register<StarPanel>("OnClickAd", &StarPanel::OnClickAd);
  // SkinPanel, RankList and SettingPanel register "OnClickClose" too. The template argument keeps
  // the entries apart, so a name has to be unique only within its own type.
  Messages::Register<StarPanel>("OnClickClose", &StarPanel::OnClickClose);
  // RankItem registers this same pair, Init and ScrollCellIndex, so both kinds of row answer to
  // the same names.
  Messages::Register<StarItem>("Init", &StarItem::Init);
  Messages::Register<StarItem>("ScrollCellIndex", &StarItem::ScrollCellIndex);
  Messages::Register<StarItem>("OnClick", &StarItem::OnClick);

  ComponentRegistry::Add<SkinPanel>("SkinPanel");
  ComponentRegistry::Add<SkinItem>("SkinItem");
  Messages::Register<SkinPanel>("OnClickAd", &SkinPanel::OnClickAd);
  Messages::Register<SkinPanel>("OnClickPrev", &SkinPanel::OnClickPrev);
  Messages::Register<SkinPanel>("OnClickNext", &SkinPanel::OnClickNext);
  Messages::Register<SkinPanel>("OnClickClose", &SkinPanel::OnClickClose);
  // Unlike StarItem, this item gets only a click handler here, with no Init or ScrollCellIndex
  // entry.
  Messages::Register<SkinItem>("OnClick", &SkinItem::OnClick);

  ComponentRegistry::Add<RankList>("RankList");
  ComponentRegistry::Add<RankItem>("RankItem");
  Messages::Register<RankList>("OnClickClose", &RankList::OnClickClose);
  Messages::Register<RankItem>("Init", &RankItem::Init);
  // No OnClick is registered for RankItem, so a button added to a rank row would need a method and
  // a line of its own.
  Messages::Register<RankItem>("ScrollCellIndex", &RankItem::ScrollCellIndex);
}

// The pause, settings and quit panels and the calls of their buttons.
void RegisterPausePanels() {
  using engine::ComponentRegistry;
  using engine::Messages;
  ComponentRegistry::Add<PausePanel>("PausePanel");
  Messages::Register<PausePanel>("OnClickResume", &PausePanel::OnClickResume);
  Messages::Register<PausePanel>("OnClickRestart", &PausePanel::OnClickRestart);
  Messages::Register<PausePanel>("OnClickHome", &PausePanel::OnClickHome);
  Messages::Register<PausePanel>("OnClickSetting", &PausePanel::OnClickSetting);

  ComponentRegistry::Add<SettingPanel>("SettingPanel");
  ComponentRegistry::Add<SettingToggle>("SettingToggle");
  // Each language choice has its own name and method, so another choice needs both a new method
  // and a new line here.
  Messages::Register<SettingPanel>("OnClickLangDevice", &SettingPanel::OnClickLangDevice);
  Messages::Register<SettingPanel>("OnClickLangEng", &SettingPanel::OnClickLangEng);
  Messages::Register<SettingPanel>("OnClickLangCn", &SettingPanel::OnClickLangCn);
  Messages::Register<SettingPanel>("OnClickClose", &SettingPanel::OnClickClose);
  // The toggle answers its own click, which is why SettingPanel has no toggle entry above.
  Messages::Register<SettingToggle>("OnClick", &SettingToggle::OnClick);

  ComponentRegistry::Add<QuitPanel>("QuitPanel");
  // These are the two names registered for QuitPanel. There is no OnClickClose, so a close button
  // in its template has to send one of them.
  Messages::Register<QuitPanel>("OnClickQuit", &QuitPanel::OnClickQuit);
  Messages::Register<QuitPanel>("OnClickStay", &QuitPanel::OnClickStay);
}

}  // namespace

// Nothing in this function reads an entry back, so the groups below are for the reader. The layer
// lists are different: position counts there, and inserting a name before another shifts the ones
// after it.
void RegisterGameComponents() {
  // Node layers by the names LayerName and Layer use; "Default" is layer 0.
  engine::Layers::Define({"Default", "UI", "stage", "bg"});
  // Backgrounds draw under everything else.
  engine::RenderSystem::SetSortingLayers({"bg", "Default"});

  using engine::ComponentRegistry;
  ComponentRegistry::Add<RenderLayer>("RenderLayer");
  ComponentRegistry::Add<DestroySelf>("DestroySelf");
  // The settings fuzz target finds this type by the exact string "Setting" and walks its fields,
  // so both places must change together.
  ComponentRegistry::Add<Setting>("Setting");

  ComponentRegistry::Add<Audio>("Audio");
  ComponentRegistry::Add<IS>("IS");
  ComponentRegistry::Add<Cfg>("Cfg");
  ComponentRegistry::Add<Lang>("Lang");

  ComponentRegistry::Add<Stage>("Stage");
  ComponentRegistry::Add<AutoPlay>("AutoPlay");
  ComponentRegistry::Add<RunRecorder>("RunRecorder");
  ComponentRegistry::Add<Ghost>("Ghost");
  ComponentRegistry::Add<RunPlayer>("RunPlayer");
  // A stub and its namesake, such as StageStub and Stage, are separate types under separate
  // strings. HookStub, BoardStub, TunnelStub and BuddyStub have no namesake added by a line in
  // this function.
  ComponentRegistry::Add<StageStub>("StageStub");
  ComponentRegistry::Add<SuccLineStub>("SuccLineStub");
  ComponentRegistry::Add<FailLineStub>("FailLineStub");
  ComponentRegistry::Add<GuideStub>("GuideStub");
  ComponentRegistry::Add<HookStub>("HookStub");
  ComponentRegistry::Add<BoardStub>("BoardStub");
  ComponentRegistry::Add<TunnelStub>("TunnelStub");
  ComponentRegistry::Add<BuddyStub>("BuddyStub");
  ComponentRegistry::Add<RoleStub>("RoleStub");
  ComponentRegistry::Add<RopeStub>("RopeStub");
  ComponentRegistry::Add<Role>("Role");
  ComponentRegistry::Add<Rope>("Rope");
  ComponentRegistry::Add<CameraFollow>("CameraFollow");
  // Delegated to a function of its own, so look there before adding a piece type here.
  RegisterPieceComponents();
  ComponentRegistry::Add<Guide>("Guide");
  ComponentRegistry::Add<SuccLine>("SuccLine");
  ComponentRegistry::Add<FailLine>("FailLine");
  ComponentRegistry::Add<EffectGenerator>("EffectGenerator");
  ComponentRegistry::Add<SimpleTouch>("SimpleTouch");
  ComponentRegistry::Add<Shadow>("Shadow");
  ComponentRegistry::Add<ScaleShow>("ScaleShow");
  ComponentRegistry::Add<ResolutionAdjust>("ResolutionAdjust");

  ComponentRegistry::Add<PanelMgr>("PanelMgr");
  ComponentRegistry::Add<Tip>("Tip");
  ComponentRegistry::Add<ShadowText>("ShadowText");
  ComponentRegistry::Add<ShadowTextMesh>("ShadowTextMesh");
  ComponentRegistry::Add<LangText>("LangText");
  // For these four panels only the types are added here; their handlers are at the end of the
  // function. A new button on one of them needs a line there.
  ComponentRegistry::Add<MainPanel>("MainPanel");
  ComponentRegistry::Add<EquipPanel>("EquipPanel");
  ComponentRegistry::Add<StagePanel>("StagePanel");
  ComponentRegistry::Add<BalancePanel>("BalancePanel");
  // These two helpers add types and handlers together, so their panels do not appear in the
  // handler list below.
  RegisterSelectPanels();
  RegisterPausePanels();
  RegisterEditorComponents();
  ComponentRegistry::Add<Ad>("Ad");
  ComponentRegistry::Add<Flurry>("Flurry");
  ComponentRegistry::Add<Vibrate>("Vibrate");

  // The panels' button handlers, by the names the templates' buttons send.
  using engine::Messages;
  // "OnClickStart" and "OnClickStar" differ by one final letter and are both valid for MainPanel.
  // A template that drops the "t" still finds a handler, but the wrong one.
  Messages::Register<MainPanel>("OnClickStart", &MainPanel::OnClickStart);
  Messages::Register<MainPanel>("OnClickStar", &MainPanel::OnClickStar);
  Messages::Register<MainPanel>("OnClickSkin", &MainPanel::OnClickSkin);
  Messages::Register<MainPanel>("OnClickRankList", &MainPanel::OnClickRankList);
  Messages::Register<MainPanel>("OnClickSetting", &MainPanel::OnClickSetting);
  Messages::Register<MainPanel>("OnClickMake", &MainPanel::OnClickMake);
  Messages::Register<MainPanel>("OnClickPlayCode", &MainPanel::OnClickPlayCode);
  Messages::Register<EquipPanel>("OnClickEquip", &EquipPanel::OnClickEquip);
  // A plain "OnClick" belongs to an item or toggle elsewhere, but here the panel itself takes it,
  // beside the separate OnClickEquip.
  Messages::Register<EquipPanel>("OnClick", &EquipPanel::OnClick);
  Messages::Register<StagePanel>("OnClickAd", &StagePanel::OnClickAd);
  Messages::Register<StagePanel>("OnClickPause", &StagePanel::OnClickPause);
  // StarPanel also has an "OnClickReplay" and SkinPanel an "OnClickNext"; these entries lead to
  // BalancePanel's own methods.
  Messages::Register<BalancePanel>("OnClickReplay", &BalancePanel::OnClickReplay);
  Messages::Register<BalancePanel>("OnClickNext", &BalancePanel::OnClickNext);
}

}  // namespace game
