#pragma once
// The hero: a dynamic body that, every frame, selects the hook nearest to it; while the
// finger is down it hangs from that hook on a distance joint shortened at once by a fixed
// amount and swings under gravity; when the finger lifts it lets go and flies on. It tests
// every frame whether it crossed the success line (pass) or, while free, fell to the fail
// line (fail), and hands both to the stage. It is drawn as one of five pose pictures with a
// shadow and a trail, all following the current skin (RolePose.cpp).
//
// It lives on the root of the hero template for the whole run, with a RoleStub, a rigid
// body, a circle collider and a distance joint. It drives the rope and the hooks' looks but
// owns neither; the stage owns it.
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/EvtArgs.h"
#include "game/stage/RolePic.h"
#include "game/stage/RoleStub.h"

namespace game {

class Hook;
class Rope;
class Shadow;
class SimpleTouch;
class Stage;

class Role : public engine::Component, public RoleDesc {
 public:
  // Once, when the stage is first set up: takes the stub's nodes, the joint, the body, the
  // shadow and the stage's rope, and applies the current skin.
  void Init(Stage* stage);
  // Starts play from where the stage placed the hero: free, in the jump pose.
  void Go();
  // Stops play and freezes the hero where it is (letting go of any hook first).
  void Reset();
  // Freezes (all three axes) or frees the body.
  void Froze(bool froze);
  // The stage was passed: the hero slows down, turns along its flight and stops reacting;
  // world gravity is zero while it is set.
  bool passing() const { return _passing; }
  void passing(bool v);
  // A board or tunnel touched the hero: the jump pose curls into the ball.
  void OnContact();
  // A hazard touched the hero: during play the attempt ends on the next frame, as a fall
  // to the fail line does.
  void Hit();

  void Update() override;

 private:
  friend struct RoleTestAccess;

  // Play (Role.cpp).
  void OnTouchBegin(glm::vec3 pos);
  void OnTouchEnd(glm::vec3 pos);
  bool CheckFinish();
  void ChooseHook();
  void UpdateRope(bool firstHook);
  void AddHookForce();
  engine::Routine ShortRope();
  void CleanShortCoroutine();
  void CleanChgActCoroutine();
  void ListenToTouch();

  // Poses, trail and skin (RolePose.cpp).
  void ChgPic(RolePic pic, bool ignoreActing, bool force);
  bool GetPicFlip(engine::Node* obj) const;
  void FlipPic(engine::Node* obj, bool flip, bool adjustPos);
  engine::Routine ChgAction();
  void OnSkinChg(const EvtArgs& paras);
  void ResetTrial();
  void UpdateRopePose(float angle, bool firstHook);
  void SpinBall();
  engine::Node* PicNode(RolePic pic) const;

  bool _running = false;
  engine::Ref<Shadow> _shadowFx;  // the shadow component on the RoleDesc's shadow node
  glm::vec3 _orgTailPos{0};
  // In the order jump, ball, swing, hang, back; walks visit that order.
  std::vector<std::pair<RolePic, engine::Ref<engine::Node>>> _pics;
  engine::Ref<engine::DistanceJoint2D> _joint;
  engine::Ref<engine::Rigidbody2D> _rigid;
  engine::Ref<Hook> _curHook;
  engine::Ref<Hook> _curSel;
  engine::Ref<Stage> _stage;
  engine::Ref<Rope> _rope;
  engine::RoutineHandle _shortCoroutine;
  engine::RoutineHandle _chgActCoroutine;
  bool _passing = false;
  bool _hit = false;  // a hazard was touched since Go
  // The touch source the handlers were added to; they are added once per source.
  engine::Ref<SimpleTouch> _touchSource;
};

}  // namespace game
