#pragma once
// The built-in player's hands during play. From what the hero shows on a frame (where it
// is, how it moves, which hook it hangs from) it decides to press, to let go or to wait.
//
// Its rule is a few timings per flight: a flight begins when the hero lets go (or at the
// start) and ends when it presses again; its timing is the rope angle at which it lets go
// and the moment it presses on the hook ahead. It finds timings that pass a stage by
// retrying attempts in the real game: a failed flight moves on to its next timing, and a
// flight that has none left moves the flight before it on (a depth-first search). After
// the first pass it spends a few attempts on variations that rescue more buddies or
// finish sooner, keeps the best, and from then on plays the best. Given a stored plan (the
// stage checker's best pass) it plays that first, and only searches when it fails.
//
// Owns only that search state; it reads nothing from the scene (AutoPlay hands it the
// view and carries out its action).
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumName.h"

namespace game {

// When a free hero presses on the hook ahead: once it falls, once it has fallen 1, 2 or 3
// units below that hook, or only on the hook after the next one (once it falls).
VT_ENUM(CatchRule, int32_t, falling, deep1, deep2, deep3, skip)

enum class PilotAction { none, press, release };

struct PilotView {
  glm::vec2 hero{0};
  glm::vec2 velocity{0};
  int hooked = -1;               // the hook the hero hangs from (index in hooks); -1 when free
  std::vector<glm::vec2> hooks;  // in the hook root's child order
  float failY = 0;
  float gravity = 9;  // downward, world units/s²
  float dt = 1.0f / 60.0f;
};

struct PilotTiming {
  float releaseAngle = 45;  // degrees from straight down, forward side
  CatchRule catchRule = CatchRule::falling;
};

struct PilotResult {
  bool passed = false;
  float time = 0;
  uint32_t rescued = 0;
};

class AutoPilot {
 public:
  // How many attempts the search may use before it gives up, and how many it spends on
  // variations after the first pass.
  explicit AutoPilot(int maxAttempts = 400, int improveAttempts = 24);

  // A new attempt of the stage begins (stageBegin).
  void BeginAttempt();
  // The attempt ended: passed (with its time and rescues) or failed.
  void EndAttempt(const PilotResult& result);
  PilotAction Step(const PilotView& view);

  // Some attempt passed; the best of them.
  bool passedOnce() const { return _best.passed; }
  const PilotResult& best() const { return _best; }
  // The search has finished once (the best is kept and replayed from then on, searching
  // on only if a replay fails) or has given up.
  bool finished() const { return _finished; }
  bool gaveUp() const { return _phase == Phase::gaveUp; }
  int attempts() const { return _attempts; }
  // The timings of the attempt under way, one per flight, as text for the trace.
  std::string PlanText() const;
  // The timings of the best pass, as PlanText writes them.
  std::string BestPlanText() const;

  // The next attempt plays `plan` (indices into Timings, one per flight). Should it fail,
  // the player starts afresh, searching as if it had never had one.
  void UsePlan(const std::vector<int>& plan);
  // A plan as PlanText writes it, back into indices; nothing when a word is not a timing.
  static std::optional<std::vector<int>> ParsePlan(std::string_view text);
  // The first `flights` timings of `plan` as text (the first timing past its end).
  static std::string TextOf(const std::vector<int>& plan, size_t flights);

  // Every timing a flight can take, in the order the search tries them.
  static const std::vector<PilotTiming>& Timings();

 private:
  enum class Phase { planned, searching, improving, settled, gaveUp };

  PilotAction Free(const PilotView& view);
  PilotAction Hanging(const PilotView& view);
  const PilotTiming& TimingOf(int flight) const;
  // Moves flight `flight` on to its next timing (or, with `nextAngle`, to the first timing
  // of its next release angle), backtracking when it has none left.
  void Advance(int flight, bool nextAngle);
  void QueueVariations();
  bool StartNextVariation();
  static bool Better(const PilotResult& a, const PilotResult& b);

  int _maxAttempts;
  int _improveAttempts;
  Phase _phase = Phase::searching;
  int _attempts = 0;
  int _improveUsed = 0;
  bool _finished = false;

  // Timing index per flight of the attempt under way, and of the best pass.
  std::vector<int> _plan;
  std::vector<int> _bestPlan;
  PilotResult _best;
  // How the last failed attempt ended: its flight, the flight blamed and its length.
  struct Failure {
    int flight = -1;
    int blame = -1;
    float seconds = 0;
    bool operator==(const Failure&) const = default;
  };
  Failure _lastFailure;
  std::vector<std::vector<int>> _variations;

  // Within an attempt.
  int _flight = 0;     // hooks taken so far
  int _lastHook = -1;  // the hook let go of last
  int _hookedNow = -1;
  float _minAngle = 0;  // smallest rope angle since hooking
  float _stillFor = 0;  // seconds without moving
  float _elapsed = 0;   // seconds into the attempt
  // Progress: the furthest x reached, and for how long it has not grown. A hero that makes
  // none for a while climbs out on any hook, letting go at the top of each swing.
  float _bestX = 0;
  float _noProgressFor = 0;
  bool _stuck = false;
  int _progressFlight = 0;  // the flight under way when the hero last got further
  // The first flight that ended in a rescue press (near the fail line, stuck or still): the
  // one a failure is blamed on.
  int _firstBadFlight = -1;
};

}  // namespace game
