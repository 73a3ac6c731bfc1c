#pragma once
// Start-up play and the built-in player, as the app configures them (--play N, --autoplay,
// --autoplay-search).
//
// --play N: on the first frame after boot it starts stage N as the stage select's replay
// does (Game.stage ← N, panels closed, nextStage). --autoplay plays as a demo: on the home
// panel it presses start (closing a new-skin notice first), passes the stage once and goes
// on with the result panel's next. --autoplay-search replays each stage from the result
// panel while its timing search wants more attempts (the stage checker's mode). During play
// an AutoPilot decides, frame by frame, when to press and when to let go, and the press
// reaches the hero through the touch listeners a player's pointer drives, so the game runs
// exactly as it does for a player. Panels are pressed through the panel manager only.
//
// Traces "autoplay press|release X Y VX VY" (the hero as it acts), for every pass
// "autoplay attempt N K PLAN" and "autoplay pass N SECONDS RESCUED/ALL", and, once the
// search for stage N settles, "autoplay done N SECONDS RESCUED/ALL ATTEMPTS" (or
// "autoplay giveup N ATTEMPTS"); the search then traces "autoplay best N FINGERPRINT PLAN", what
// the stage checker stores for the demo, and the demo, given a stored plan that still fits
// the stage (StagePlans), plays it first and traces "autoplay plan N PLAN". With --autoplay-margin
// it then plays the best pass again with one release moved per attempt, the player going on from
// there by its rules or, when that fails, keeping to the run's other beats (ReleaseMargin), and
// traces "autoplay margin N RELEASE EARLY LATE MOVED" for each release (MOVED: frames it was moved
// to its window's middle) and "autoplay margins N SMALLEST PROBES". Lives on its own node in the
// main scene; owns the pilots, one per stage number.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/autoplay/AutoPilot.h"
#include "game/autoplay/ReleaseMargin.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class Hook;
class Role;
class Stage;

// What the command line asks of it.
struct AutoPlayOptions {
  uint32_t playStage = 0;  // 0: none
  bool autoplay = false;   // the built-in player plays
  bool search = false;     // and replays each stage until its search settles
  bool margin = false;     // and then measures the best pass's release margins
  int maxAttempts = 400;
  int improveAttempts = 24;  // after the first pass, when searching
};

class AutoPlay : public engine::Component {
 public:
  using Options = AutoPlayOptions;

  // The app's choice, read from the component's first frame on.
  static void Configure(const Options& options) { _options = options; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Screen { none, home, starting, playing, passing, result };

  void OnStageBegin();
  void OnStagePass();
  void Play(Stage& stage);
  void Press();
  void Release();
  // The result panel's replay or next.
  void LeaveResult();
  AutoPilot& PilotOf(uint32_t stage);
  void TraceSettled(const AutoPilot& pilot) const;
  uint32_t StageNumber() const;
  // Whether the attempt under way is a margin probe, and its end.
  bool Probing() const { return _margin && !_margin->done(); }
  void EndProbe(bool passed);
  // What the probe's pilot does on this frame, with its one release moved.
  PilotAction ProbeAction(const PilotView& view);

  static inline Options _options;

  bool _started = false;
  Screen _screen = Screen::none;
  uint32_t _stage = 0;  // the stage of the attempt under way
  float _waited = 0;    // seconds on the current screen
  std::map<uint32_t, AutoPilot> _pilots;
  engine::Ref<Stage> _stageRef;
  engine::Ref<Role> _role;
  engine::Ref<engine::Node> _hookRoot;  // the hook root _hooks were read from
  std::vector<engine::Ref<Hook>> _hooks;
  // The hooks (indices in _hooks) that slide or give way, read again on every frame.
  std::vector<size_t> _liveHooks;
  // Kept between frames, so the hook places are not copied into a new view every frame.
  PilotView _view;
  // The presses and releases of the attempt under way, by frame, and of the best pass.
  uint64_t _beginFrame = 0;
  int _frame = 0;
  std::vector<ScheduledAction> _actions;
  std::vector<ScheduledAction> _bestActions;
  int _bestFrames = 0;
  std::optional<ReleaseMargin> _margin;
  // The settled pilot as the margin began, and the copy of it that plays the probe.
  std::optional<AutoPilot> _settled;
  std::optional<AutoPilot> _probePilot;
  MarginProbe _probe;
  int _releases = 0;  // releases so far in the probe
  // The player's finger, and whether the hero hung on the last frame: a hook that gives way
  // under a held finger lets the hero fall, and the finger is lifted before the next press.
  bool _fingerDown = false;
  bool _wasHooked = false;
  // The probe under way keeps to the run's other beats instead of the player's rules (the
  // second try of a probe that failed with the rules).
  bool _probeBeats = false;
};

}  // namespace game
