/*
 * Answers each contact of a board with sound, vibration, word to the hero and one picture routine.
 * Init fills the fields from the stub and ends in Reset, so a board starts whole. From then on the
 * contact count decides between ChgAct and BrokenAct, and _chgActCoroutine holds whichever was
 * started, so that the next hit or a Reset can stop it before pictures and animations are changed
 * again.
 */
#include "game/stage/Board.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/resources/Resources.h"
#include "game/core/BaseFunc.h"
#include "game/core/InForce.h"
#include "game/core/ResPath.h"
#include "game/services/Audio.h"
#include "game/services/Vibrate.h"
#include "game/stage/BoardStub.h"
#include "game/stage/Role.h"

namespace game {

// The stub's fields are copied first, since the picture map, the choice of material and Reset all
// read them.
void Board::Init(const Mats& mats, std::shared_ptr<const engine::Sprite> broked) {
  if (const BoardStub* stub = GetComponent<BoardStub>()) static_cast<BoardDesc&>(*this) = *stub;
  _broked = std::move(broked);
  _pics = {{BoardPic::normal, _normal},
           {BoardPic::small, _small},
           {BoardPic::mid, _mid},
           {BoardPic::big, _big},
           {BoardPic::back, _back}};
  _render = GetComponent<engine::SpriteRenderer>();
  _chgAni =
      engine::Resources::TryLoad<engine::Template>(ResPath::toAnimationPath("baffle1"), nullptr);
  _brokenAni =
      engine::Resources::TryLoad<engine::Template>(ResPath::toAnimationPath("baffle2"), nullptr);
  StagePhysicsMaterial m = _material;
  if (m == StagePhysicsMaterial::none) m = StagePhysicsMaterial::board2;
  auto found = mats.find(m);
  // A material that is not in the map becomes null, and that null is still set on body and
  // collider.
  std::shared_ptr<engine::PhysicsMaterial2D> mat = found == mats.end() ? nullptr : found->second;
  _rigid = GetComponent<engine::Rigidbody2D>();
  if (_rigid) _rigid->sharedMaterial(mat);
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->sharedMaterial(mat);
  Reset();
}

void Board::Init(const PieceSetup& setup) { Init(setup.mats ? *setup.mats : Mats{}, setup.broked); }

void Board::Reset() {
  // A crack still under way would otherwise show the damaged picture on the whole board.
  StopRoutine(_chgActCoroutine);
  _chgActCoroutine = {};
  _collideCnt = 0;
  if (_rigid) _rigid->simulated(true);
  ShowShadow(true);
  if (_shadow && _render)
    if (auto* shadow = _shadow->GetComponent<engine::SpriteRenderer>())
      shadow->sortingOrder(_render->sortingOrder() - 1);
  BaseFunc::RemoveChildren(_ani.get());
  // _broken is the picture of a breakable board before any hit; the cracked one is _broked.
  Picture(_canBroken ? _broken : _normal);
}

void Board::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ++_collideCnt;
  Audio::PlayEffect(AudioName::collide, 1, false);
  StopRoutine(_chgActCoroutine);
  const Setting& setting = SettingInForce();
  // Only the speed along the board's own up axis counts: on an unturned board a relative velocity
  // of (3, -4) gives 4, so sliding along the board adds nothing.
  const glm::vec3 up = node()->rotation() * glm::vec3(0, 1, 0);
  const float s = std::fabs(glm::dot(glm::vec3(collision.relativeVelocity, 0), up));
  BoardPic pic = BoardPic::small;
  // Both limits are strict, so a speed equal to one keeps the weaker picture.
  if (s > setting.maxBoardMidVelocity) {
    pic = BoardPic::big;
  } else if (s > setting.maxBoardSmallVelocity) {
    pic = BoardPic::mid;
  }
  // The count already includes this contact, so a breakable board breaks at 2, even while its
  // crack is still playing.
  _chgActCoroutine =
      _canBroken && _collideCnt > 1 ? StartRoutine(BrokenAct()) : StartRoutine(ChgAct(pic));
  if (collision.node)
    if (Role* role = collision.node->GetComponent<Role>()) role->OnContact();
  Vibrate::Short();
}

engine::Routine Board::ChgAct(BoardPic pic) {
  // A breakable board ignores pic: the crack animation stands in for its picture for 0.45 s.
  if (_canBroken) {
    ShowShadow(false);
    Picture(nullptr);
    BaseFunc::RemoveChildren(_ani.get());
    if (_ani && _chgAni) BaseFunc::NormalizeInit(_chgAni, _ani.get(), LayerName::stage);
    co_await engine::WaitSeconds(0.45f);
    BaseFunc::RemoveChildren(_ani.get());
    ShowShadow(true);
    Picture(_broked);
    _chgActCoroutine = {};
    co_return;
  }
  Picture(_pics[BoardPic::back]);
  co_await engine::WaitSeconds(0.05f);
  Picture(_pics[pic]);
  co_await engine::WaitSeconds(0.05f);
  Picture(_pics[BoardPic::normal]);
  _chgActCoroutine = {};
}

// No picture is put back at the end, so the board stays hidden until Reset.
engine::Routine Board::BrokenAct() {
  // Out of the simulation, so nothing touches the broken board again until Reset.
  if (_rigid) _rigid->simulated(false);
  ShowShadow(false);
  Picture(nullptr);
  BaseFunc::RemoveChildren(_ani.get());
  if (_ani && _brokenAni) BaseFunc::NormalizeInit(_brokenAni, _ani.get(), LayerName::stage);
  co_await engine::WaitSeconds(1.8f);
  _chgActCoroutine = {};
  BaseFunc::RemoveChildren(_ani.get());
}

void Board::Picture(const std::shared_ptr<const engine::Sprite>& sprite) {
  if (_render) _render->sprite(sprite);
}

void Board::ShowShadow(bool show) {
  if (_shadow) _shadow->SetActive(show);
}

}  // namespace game
