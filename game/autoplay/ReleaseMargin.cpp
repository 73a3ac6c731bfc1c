#include "game/autoplay/ReleaseMargin.h"

#include <algorithm>

namespace game {

ReleaseMargin::ReleaseMargin(std::vector<ScheduledAction> run, int cap)
    : _run(std::move(run)), _cap(std::max(cap, kMinShift)) {
  for (size_t i = 0; i < _run.size(); ++i)
    if (!_run[i].press) _releases.push_back(static_cast<int>(i));
  _margins.resize(_releases.size());
  // Nothing is probed before the run itself has been played.
  _release = _releases.empty() ? 0 : -1;
}

int ReleaseMargin::Room(int r, bool early) const {
  const int at = _releases[r];
  const int frame = _run[at].frame;
  if (early) return at > 0 ? frame - _run[at - 1].frame - 1 : frame - 1;
  return _cap;
}

MarginProbe ReleaseMargin::Probe() const {
  if (!_checked || done()) return {};
  const int shift = _early ? -_shift : _shift;
  return {_release, shift, _run[_releases[_release]].frame + shift};
}

void ReleaseMargin::StartDirection() {
  _good = 0;
  _bad = std::min(_cap, Room(_release, _early)) + 1;
  NextProbe();
}

void ReleaseMargin::NextProbe() {
  while (!done()) {
    if (_bad - _good > 1) {
      if (_good == 0 && _bad > kMinShift) {
        _shift = kMinShift;
      } else if (_good == kMinShift && _bad == _cap + 1) {
        _shift = _cap;
      } else {
        _shift = (_good + _bad) / 2;
      }
      return;
    }
    ReleaseMarginOf& m = _margins[_release];
    (_early ? m.early : m.late) = _good;
    if (_early) {
      _early = false;
    } else {
      _early = true;
      ++_release;
    }
    if (done()) return;
    _good = 0;
    _bad = std::min(_cap, Room(_release, _early)) + 1;
  }
}

void ReleaseMargin::Result(bool passed) {
  ++_probes;
  if (!_checked) {
    _checked = true;
    _runPasses = passed;
    // A run that does not pass again has no margin to measure.
    _release = passed ? 0 : static_cast<int>(_releases.size());
    if (!done()) StartDirection();
    return;
  }
  if (done()) return;
  (passed ? _good : _bad) = _shift;
  NextProbe();
}

int ReleaseMargin::Smallest() const {
  if (_checked && !_runPasses) return 0;
  int smallest = _cap;
  for (const ReleaseMarginOf& m : _margins) smallest = std::min({smallest, m.early, m.late});
  return smallest;
}

}  // namespace game
