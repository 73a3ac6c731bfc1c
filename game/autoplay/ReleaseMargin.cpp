#include "game/autoplay/ReleaseMargin.h"

#include <algorithm>

namespace game {
namespace {

std::vector<int> ReleasesOf(const std::vector<ScheduledAction>& run) {
  std::vector<int> out;
  for (size_t i = 0; i < run.size(); ++i)
    if (!run[i].press) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace

ReleaseMargin::ReleaseMargin(std::vector<ScheduledAction> run, int cap)
    : _run(std::move(run)), _releases(ReleasesOf(_run)), _cap(std::max(cap, kMinShift)) {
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
  const int shift = _moving ? _margins[_release].moved : _early ? -_shift : _shift;
  return {_release, shift, ReleaseFrame(_release) + shift};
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
      _good = 0;
      _bad = std::min(_cap, Room(_release, _early)) + 1;
      continue;
    }
    Centre();
    return;
  }
}

void ReleaseMargin::Centre() {
  ReleaseMarginOf& m = _margins[_release];
  m.moved = (m.late - m.early) / 2;
  if (m.moved != 0) {
    _moving = true;
    return;
  }
  NextRelease();
}

void ReleaseMargin::NextRelease() {
  _moving = false;
  _early = true;
  ++_release;
  if (!done()) StartDirection();
}

void ReleaseMargin::Result(bool passed, const std::vector<ScheduledAction>& played) {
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
  if (_moving) {
    ReleaseMarginOf& m = _margins[_release];
    const std::vector<int> releases = ReleasesOf(played);
    if (passed && static_cast<int>(releases.size()) > _release) {
      // The window's middle: as far from either edge as the window allows.
      m.early += m.moved;
      m.late -= m.moved;
      _run = played;
      _releases = releases;
      // The player may go on with more or fewer releases than before.
      _margins.resize(_releases.size());
    } else {
      // A window with a hole in it: the release stays where it passed.
      m.moved = 0;
    }
    NextRelease();
    return;
  }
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
