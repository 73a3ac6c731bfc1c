#pragma once
// The play field and the referee of one stage attempt: starts a stage on nextStage, runs the
// stage clock and the progress towards the success line, counts rescued buddies, and decides
// what a pass (celebration, stars, stored result, advance, result panel) or a fail (restart
// in place) brings. It paces interstitials between stage starts and after failures, and lets
// the player skip a stage by watching a rewarded video. During an attempt it can hold the game
// for the pause panel (time scale 0, the clock stopped) and from there restart the attempt or
// leave for the home panel; going to the background mid-attempt comes back paused.
//
// It owns the hero and rope instances for the whole run (under the scene's role and rope
// roots) and one loaded stage instance at a time (under the stage root), rebuilt at every
// start and reset in place after a failure. The in-stage and result panels read its
// properties; they draw everything, it draws nothing.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"
#include "game/core/Layer.h"
#include "game/core/MonoSingleton.h"
#include "game/services/AdType.h"
#include "game/stage/AttemptState.h"
#include "game/stage/StagePhysicsMaterial.h"
#include "game/ui/PanelName.h"

namespace engine {
class Camera;
class Template;
class PhysicsMaterial2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CameraFollow;
class Guide;
class Role;
class Rope;
class StageStub;

class Stage : public MonoSingleton<Stage> {
 public:
  static void Describe(engine::TypeBuilder<Stage>& t);

  // Seconds played in the current attempt; every set emits stageTimeChg.
  static float time();
  // The play field's background of the chapter (from 1), as a stage of it shows it; null
  // without a play field or a list.
  static std::shared_ptr<const engine::Sprite> ChapterBackground(uint32_t chapter);
  static void time(float v);
  // Buddies rescued in the current attempt; every set emits buddyRescue.
  static uint32_t buddyRescueNum();
  static void buddyRescueNum(uint32_t v);
  // Buddies in the loaded stage.
  static uint32_t allRescueNum();
  static void allRescueNum(uint32_t v);
  // From the start position (0) towards the success line (1), not capped; a change emits
  // progressChg.
  static float progress();
  static void progress(float v);
  // The camera component of the following camera's node; null when the scene sets none.
  static engine::Camera* camera();
  engine::Node* hookRoot() const { return _hookRoot.get(); }
  // The hero's rope, and the world positions of the loaded stage's success and fail lines.
  Rope* rope() const { return _rope.get(); }
  glm::vec3 succPos() const { return _succPos; }
  glm::vec3 failPos() const { return _failPos; }

  // Once per run, at boot: camera, rope and hero set up. (Not "Init": that name is the
  // singleton's own hook, run whenever its slot is filled.)
  static void InitStage();
  // nextStage: picks a background, paces the stage-start interstitial, then begins the
  // stage with a fresh load. The arguments are not read.
  void StartStage(const EvtArgs& paras);
  // The hero crossed the success line (skip false) or a skip video was watched (skip true).
  void OnStagePass(bool skip);
  // The hero fell to the fail line while free; it has stopped itself already.
  void OnStageFail();
  // Shows or hides the in-stage panel's skip-stage button (showStageAD).
  void EnableAdBtn(bool enable);
  // The skip-stage button: pauses the game and offers a rewarded video.
  static void OnAdClick();
  // Hides the play field and closes the in-stage panel; the loaded stage stays.
  static void LeaveStage();

  // The game is held for the pause panel: game time, physics and the clock stand still and
  // the hero keeps its rope.
  static bool paused();
  // Whether an attempt is being played (the clock runs: no pass, no ad, not paused), the one
  // state a pause may interrupt.
  static bool playing();
  // Where the attempt stands.
  static AttemptState attempt();
  // Holds the game and opens the pause panel, while playing; false (nothing done) otherwise.
  static bool Pause();
  // Lets the held game run on and closes the pause panel.
  static void Resume();
  // From the pause: the attempt again in place (pieces reset, the hero at the start, clock
  // 0); the skip button stays as it was.
  static void Restart();
  // From the pause: leaves the stage for the home panel as the result panel's next button
  // does, without a pass and without storing anything.
  static void Home();
  // The material loaded for `name`, or null.
  static std::shared_ptr<engine::PhysicsMaterial2D> GetMat(StagePhysicsMaterial name);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Going to the background in the middle of an attempt comes back paused.
  void OnApplicationPause(bool paused) override;

 private:
  friend struct StageTestAccess;
  using AdShow = std::function<void(AdType, std::function<void(AdRet)>)>;
  using PanelOpen = std::function<bool(PanelName, const EvtArgs&)>;

  void BeginStage(bool load);
  // Ends a pause's hold on game time, without touching the clock or the panels.
  void Unhold();
  // Shows an interstitial when one is due for a stage start (succID 2011) or a failure
  // (2005), then hands the outcome to `continuation`; when none is due, `showed` at once.
  void CheckShowInterAd(int32_t succID, std::function<void(AdRet)> continuation);
  engine::Routine PassRoutine(bool skip);
  void OnSkipVideo(AdRet ret);
  void MakeHeroAndRope();
  void DoInit();
  // Removes the previous stage and builds the next one, not yet awake; null (with one log
  // line naming the file and the place in it) when it cannot be played.
  engine::Node* PrepareStage();
  // The JSON path of the stage description among the template root's components.
  static std::string StubPath(const engine::Template& tpl);
  // A stage that cannot be played: nothing is stored, the player is back home with a tip.
  void OnStageError();
  // Wakes the prepared stage in the stage root and builds its pieces.
  void LoadStage(engine::Node* prepared);
  // The chapter's background; on the chapter's first stage its name in a floating tip.
  void ShowChapter(uint32_t stage);
  // The required root of the stage description that is not set, or null.
  static const char* MissingRoot(const StageStub& stub);
  void ResetPieces();
  void AdjustShadow(engine::Node* node, engine::Node* shadow, Layer dstLayer);
  void UpdateProgress();
  // With tracing on, every kStateTraceFrames frames: "state HASH" of the exact bits of the
  // physics bodies and the stage clock, so runs on two CPUs can be compared to the bit.
  static constexpr uint64_t kStateTraceFrames = 60;
  void TraceState();
  engine::Node* roleNode() const;

  // Set in the scene.
  engine::Ref<engine::Node> _content;
  engine::Ref<CameraFollow> _camera;
  engine::Ref<engine::Node> _stageRoot;
  engine::Ref<engine::Node> _ropeRoot;
  engine::Ref<engine::Node> _roleRoot;
  engine::Ref<engine::Node> _passAni;
  engine::Ref<engine::SpriteRenderer> _bg;
  std::vector<std::shared_ptr<const engine::Sprite>> _bgs;
  std::shared_ptr<const engine::Sprite> _boardBroked;

  // Filled at run time.
  engine::Ref<Rope> _rope;
  engine::Ref<Role> _role;
  engine::Ref<engine::Node> _hookRoot;
  glm::vec3 _succPos{0};
  glm::vec3 _failPos{0};
  engine::Ref<Guide> _guide;
  float _time = 0;
  AttemptState _attempt = AttemptState::idle;
  AttemptState _beforeVideo = AttemptState::idle;  // what the skip video interrupted
  uint32_t _allRescueNum = 0;
  uint32_t _buddyRescueNum = 0;
  float _progress = 0;
  engine::Ref<StageStub> _stub;
  uint32_t _loadedStage = 0;
  uint32_t _deadCnt = 0;
  uint32_t _stageCnt = 0;
  engine::RoutineHandle _passCoroutine;
  bool _adBtn = false;     // the skip button is shown
  float _pausedScale = 1;  // the time scale the pause took over
  std::map<StagePhysicsMaterial, std::shared_ptr<engine::PhysicsMaterial2D>> _mats;

  // The ad service and the panel manager as the referee calls them; tests stand in for them.
  static AdShow _showAd;
  static PanelOpen _openPanel;
};

}  // namespace game
