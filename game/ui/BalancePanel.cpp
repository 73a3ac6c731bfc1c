/*
 * Runs the stage result screen as a timed sequence. Opening fills in what is known at once, hides
 * what is to be revealed and starts PassAni, a routine whose waits set the pace of everything
 * after. A star goes through FallAni, a wait and FallEnd, both of which find its nodes by name
 * through StarChild. Which stars fall comes from the arguments, while the buddy counts and the new
 * total are read from Stage and Game. Both buttons close the panel, and closing stops the routine,
 * so they need not wait for it.
 */
#include "game/ui/BalancePanel.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/core/BaseFunc.h"
#include "game/core/EvtCenter.h"
#include "game/core/ResPath.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/services/Audio.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelArgs.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/ShadowText.h"

namespace game {
namespace {

constexpr float kFirstFall = 1.67f;  // seconds from the first star's start to its landing
constexpr float kFall = 1.45f;       // the same for the rescue and time stars
constexpr float kFaces = 1.0f;       // how long the buddies' faces play
constexpr float kPop = 0.3f;         // the time text popping in
constexpr float kPulse = 0.2f;       // each half of the star total's pulse

}  // namespace

void BalancePanel::Describe(engine::TypeBuilder<BalancePanel>& t) {
  t.Field("_time", &BalancePanel::_time)
      .Field("_curStar", &BalancePanel::_curStar)
      .Field("_stars", &BalancePanel::_stars)
      .Field("_buddy", &BalancePanel::_buddy)
      .Field("_cry", &BalancePanel::_cry)
      .Field("_laugh", &BalancePanel::_laugh);
}

void BalancePanel::OnOpen(const EvtArgs& paras) {
  Audio::SetBG(AudioName::pass, 0.5f, false);
  const uint32_t stage = PanelArgs::U32(paras, 0);
  // Taken down to whole seconds for the text: 12.9 seconds used reads as 12.
  const float used = std::floor(Stage::time());
  const float starTime = Cfg::GetStageStarTime(stage);
  if (_time) _time->text(Lang::Str(StrName::useTime, {used, starTime}));

  const uint32_t rescued = Stage::buddyRescueNum();
  for (size_t i = 0; i < _buddy.size(); ++i) {
    engine::Image* icon = _buddy[i].get();
    if (!icon) continue;
    // With 2 rescued, icons 0 and 1 get the laugh and the others cry. The sprite is set while the
    // image is still off, because PassAni shows an animated face under the same node first and
    // turns the image on only after removing it.
    icon->sprite(i < rescued ? _laugh : _cry);
    icon->node()->SetActive(false);
    icon->enabled(false);
    BaseFunc::RemoveChildren(icon->node());
  }
  if (_time) _time->node()->localScale(glm::vec3(0));
  _oldStage = stage;
  StageStars stars;
  stars.rescue = PanelArgs::Bool(paras, 2);
  stars.time = PanelArgs::Bool(paras, 3);
  StartRoutine(PassAni(PanelArgs::U32(paras, 1), stars));
}

void BalancePanel::OnClose(const EvtArgs&) { StopAllRoutines(); }

// With all three stars earned, buddies in the stage and a raised total, the waits add up to 1.67 +
// 1 + 1.45 + 0.3 + 1.45 + 0.4 = 6.27 seconds. Parts that do not apply are skipped together with
// their waits, so the later ones move up.
engine::Routine BalancePanel::PassAni(uint32_t oldStar, StageStars stars) {
  // Both counts are read before the first wait, so the faces shown and the icons left behind agree
  // however long the routine takes.
  const uint32_t all = Stage::allRescueNum();
  const uint32_t rescued = Stage::buddyRescueNum();
  ShowTotal(oldStar);
  // Hides the falling animation and the resting picture alike, so a star that is not earned keeps
  // an empty place.
  for (const engine::Ref<engine::Node>& star : _stars)
    if (engine::Node* n = star.get())
      for (const auto& child : n->children()) child->SetActive(false);

  FallAni(0);
  co_await engine::WaitSeconds{kFirstFall};
  FallEnd(0);

  if (all > 0) {
    // Icons beyond the stage's buddy count stay hidden: with 3 icons and 2 buddies, the third is
    // never activated.
    for (size_t i = 0; i < _buddy.size() && i < all; ++i) {
      engine::Image* icon = _buddy[i].get();
      if (!icon) continue;
      icon->node()->SetActive(true);
      auto face = engine::Resources::Load<engine::Template>(
          ResPath::toAnimationPath(i < rescued ? "face1" : "face2"));
      BaseFunc::NormalizeInit(face, icon->node(), LayerName::None);
    }
    co_await engine::WaitSeconds{kFaces};
    for (size_t i = 0; i < _buddy.size(); ++i) {
      engine::Image* icon = _buddy[i].get();
      if (!icon) continue;
      BaseFunc::RemoveChildren(icon->node());
      // The face chosen at the opening shows in place of its animation.
      if (i < all) icon->enabled(true);
    }
  }
  if (stars.rescue) {
    FallAni(1);
    co_await engine::WaitSeconds{kFall};
    FallEnd(1);
  }

  if (engine::Node* time = _time ? _time->node() : nullptr) {
    time->localScale(glm::vec3(0));
    engine::Tween::Scale(time, glm::vec3(1), kPop);
  }
  co_await engine::WaitSeconds{kPop};

  // The time star keeps index 2 even when the rescue star was not earned, so it lands in its own
  // place and not in the next free one.
  if (stars.time) {
    FallAni(2);
    co_await engine::WaitSeconds{kFall};
    FallEnd(2);
  }

  // A replay that improves nothing leaves the old total on screen.
  if (Game::totalStar() <= oldStar) co_return;
  if (engine::Node* total = _curStar ? _curStar->node() : nullptr) {
    engine::Sequence(total)
        .Append(engine::Tween::Scale(total, glm::vec3(1.2f), kPulse))
        .Append(engine::Tween::Scale(total, glm::vec3(1), kPulse));
  }
  Audio::PlayEffect(AudioName::starUp, 1, false);
  // The wait equals the two halves of the pulse, 0.2 + 0.2 seconds, so the number changes as the
  // pulse ends.
  co_await engine::WaitSeconds{2 * kPulse};
  ShowTotal(Game::totalStar());
}

void BalancePanel::FallAni(size_t i) {
  constexpr std::array<AudioName, 3> sounds{AudioName::star1, AudioName::star2, AudioName::star3};
  if (i < sounds.size()) Audio::PlayEffect(sounds[i], 1, false);
  if (engine::Node* fall = StarChild(i, "fallAni")) fall->SetActive(true);
}

void BalancePanel::FallEnd(size_t i) {
  if (engine::Node* fall = StarChild(i, "fallAni")) fall->SetActive(false);
  if (engine::Node* pic = StarChild(i, "pic")) pic->SetActive(true);
}

// Gives null for an index past the list or an unset star, and the callers then skip that step.
engine::Node* BalancePanel::StarChild(size_t i, const char* name) const {
  engine::Node* star = i < _stars.size() ? _stars[i].get() : nullptr;
  return star ? star->Find(name) : nullptr;
}

void BalancePanel::ShowTotal(uint32_t total) {
  if (_curStar) _curStar->text(fmt::format("{0}/{1}", total, Game::maxStar()));
}

void BalancePanel::OnClickReplay() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  // Copied before Close, which has this panel's node destroyed; no member may be relied on after
  // that.
  const uint32_t stage = _oldStage;
  Close();
  Game::stage(stage);
  EvtCenter::Emit(Evt::nextStage);
}

bool BalancePanel::Press(PanelButton button) {
  if (button == PanelButton::replay) {
    OnClickReplay();
  } else if (button == PanelButton::next) {
    OnClickNext();
  } else {
    return false;
  }
  return true;
}

void BalancePanel::OnClickNext() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Stage::LeaveStage();
  Close();
  // The home panel looks only at whether there is an argument, so this one selects its pass view.
  PanelMgr::Open(PanelName::mainPanel, {true});
}

}  // namespace game
