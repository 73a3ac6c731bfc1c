#pragma once
// How far each release of a passing run may move and the stage still be passed with every
// buddy: the run is played again with one release a few frames earlier or later, and the
// player goes on from there as it would (one probe per attempt). A designer reads the
// smallest margin as how exact a player has to be.
//
// Each release is probed earlier, then later: first at kMinShift frames (the least a stage
// may ask), then at the cap, then halving the gap between the largest shift that passed
// and the smallest that failed. A release cannot come before the press that took its hook.
// A run found by searching for the fastest pass lets go at the edge of what works, which
// would measure the search rather than the stage: once a release's window is known the
// release moves to its middle (one more probe, whose play becomes the run), and the later
// releases are measured with the earlier ones kept there, as a player aiming for the
// middle of each window plays. The margins are those of the moved releases.
// Owns only the run and the results; AutoPlay plays the probes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

struct ScheduledAction {
  int frame = 0;  // frames into the attempt, the first frame of play being 1
  bool press = false;

  bool operator==(const ScheduledAction&) const = default;
};

// One probe: release number `release` (0-based; -1 for the run as it was) comes `shift`
// frames later (earlier when negative) than in the run, at frame `frame`; the releases
// before it come at their frames in the run, the ones after it as the player goes on.
struct MarginProbe {
  int release = -1;
  int shift = 0;
  int frame = 0;
};

struct ReleaseMarginOf {
  int early = 0;  // frames earlier it could come
  int late = 0;   // frames later
  int moved = 0;  // frames it was moved (later; earlier when negative) to its window's middle
};

class ReleaseMargin {
 public:
  static constexpr int kMinShift = 2;

  // `run` must be in frame order; margins are measured up to `cap` frames.
  explicit ReleaseMargin(std::vector<ScheduledAction> run, int cap = 12);

  bool done() const { return _release >= static_cast<int>(_releases.size()); }
  // The probe under way (the run itself first, as a check).
  MarginProbe Probe() const;
  // The probe under way passed with every buddy, or did not; `played` is what it pressed
  // and released, in frame order (it becomes the run when the probe moved a release to
  // the middle of its window).
  void Result(bool passed, const std::vector<ScheduledAction>& played = {});
  // The run as the probes play it: the releases measured so far at their windows' middles.
  const std::vector<ScheduledAction>& run() const { return _run; }
  // The frame of release `r` in the run.
  int ReleaseFrame(int r) const { return _run[static_cast<size_t>(_releases[r])].frame; }

  // One per release of the run, in order; filled once done.
  const std::vector<ReleaseMarginOf>& margins() const { return _margins; }
  // The smallest margin of any release either way; the cap for a run without releases,
  // 0 when the run itself does not pass.
  int Smallest() const;
  bool runPasses() const { return _runPasses; }
  int probes() const { return _probes; }

 private:
  // The most frames release `r` can move that way.
  int Room(int r, bool early) const;
  void StartDirection();
  void NextProbe();
  // The release under probe has both sides measured: to the middle of its window, or on.
  void Centre();
  void NextRelease();

  std::vector<ScheduledAction> _run;
  std::vector<int> _releases;  // indices into _run
  std::vector<ReleaseMarginOf> _margins;
  int _cap;
  bool _checked = false;  // the run itself was played
  bool _runPasses = false;
  int _release = 0;      // the release being probed
  bool _early = true;    // and in which direction
  bool _moving = false;  // the probe under way plays the release at its window's middle
  int _good = 0;         // largest shift known to pass
  int _bad = 0;          // smallest shift known to fail
  int _shift = 0;        // the shift under probe
  int _probes = 0;
};

}  // namespace game
