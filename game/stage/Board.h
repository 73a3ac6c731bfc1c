#pragma once
// A bouncing board of a stage. The bounce is the physics engine's (set by the board's
// material); the board shows the hit: a short bend whose size follows the speed of the hit
// across it, or, for a breakable board, a crack on the first contact and a break on the
// second, after which it is gone until the stage resets it. It tells the hero about the
// contact. Made by the stage loader on every child of the board root.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/stage/BoardPic.h"
#include "game/stage/BoardStub.h"
#include "game/stage/PieceSetup.h"
#include "game/stage/StagePhysicsMaterial.h"

namespace game {

class Board : public engine::Component, public BoardDesc {
 public:
  using Mats = PhysicsMats;

  // Copies the BoardStub, takes the shared damaged picture `broked`, gives body and collider
  // the material the stub names (board2 for none) and resets.
  void Init(const Mats& mats, std::shared_ptr<const engine::Sprite> broked);
  // The same from the loader's set-up.
  void Init(const PieceSetup& setup);
  // Back to whole: counted contacts 0, in the simulation, shadow shown, resting picture.
  void Reset();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  friend struct BoardTestAccess;
  engine::Routine ChgAct(BoardPic pic);
  engine::Routine BrokenAct();
  void Picture(const std::shared_ptr<const engine::Sprite>& sprite);
  void ShowShadow(bool show);

  std::shared_ptr<const engine::Sprite> _broked;
  uint32_t _collideCnt = 0;
  std::shared_ptr<engine::Template> _chgAni;
  std::shared_ptr<engine::Template> _brokenAni;
  engine::Ref<engine::Rigidbody2D> _rigid;
  engine::Ref<engine::SpriteRenderer> _render;
  engine::RoutineHandle _chgActCoroutine;
  std::map<BoardPic, std::shared_ptr<const engine::Sprite>> _pics;
};

}  // namespace game
