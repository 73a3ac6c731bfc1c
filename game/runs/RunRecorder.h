#pragma once
// Records every attempt of a stage: its presses and releases by tick (positions in design
// pixels, where the pointer was, or the screen's lower middle for a press the built-in
// player makes) and its hero's pose each tick. A pass that beats the stage's best run (more
// stars, then less time) is handed to the store's writer as the new best (BestRun), so the
// frame never waits for it. Skipped stages and attempts longer than a run code holds are not
// kept. Lives on its own node for the whole run; it changes nothing of play.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/runs/AttemptClock.h"
#include "game/runs/GhostTrack.h"
#include "game/runs/Run.h"
#include "game/stage/SimpleTouch.h"

namespace game {

class Role;
class Stage;

class RunRecorder : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The attempt under way (or the last one) as recorded so far.
  const Run& run() const { return _run; }
  const GhostTrack& track() const { return _track; }

  // The pose of the hero's shown picture now.
  static GhostPose PoseOf(const Role& role);

 private:
  void OnStageBegin();
  void OnStagePass();
  void OnPress();
  void OnRelease();
  void Listen();

  bool _recording = false;
  bool _listening = false;
  AttemptClock _clock;
  Run _run;
  GhostTrack _track;
  engine::Ref<Role> _role;
  engine::Ref<Stage> _stage;
  engine::Ref<SimpleTouch> _touch;
  std::map<uint32_t, std::optional<uint32_t>> _stageHashes;  // by stage, read once a run
  bool _otherTickLogged = false;
};

}  // namespace game
