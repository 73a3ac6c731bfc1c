#include "game/autoplay/AutoPilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

// A free hero this close above the fail line grabs whatever hook is nearest.
constexpr float kEmergencyHeight = 1.0f;
// Let go this many degrees before the top of the swing when the wanted angle lies beyond it.
constexpr float kTopMargin = 4.0f;
// A swing whose top lies below this many degrees carries the hero nowhere.
constexpr float kDeadSwing = 15.0f;
// Seconds without moving before the pilot shakes the hero loose.
constexpr float kStillFree = 0.5f;
constexpr float kStillHanging = 1.0f;
constexpr float kStillSpeed = 0.05f;
// An attempt still under way after this long is let go of, so the search can move on.
constexpr float kAttemptSeconds = 45.0f;
// A hero stuck this long will not get out: the attempt is let go of as well.
constexpr float kHopelessSeconds = 6.0f;
// Seconds without getting 1 unit further before the hero counts as stuck.
constexpr float kStuckSeconds = 3.0f;
constexpr float kProgressStep = 1.0f;
constexpr float kStuckDrop = 2.5f;

constexpr float kAngles[] = {45, 35, 55, 25, 65, 40, 50, 30, 60, 70, 20, 75};
constexpr CatchRule kRules[] = {CatchRule::falling, CatchRule::deep1, CatchRule::deep2,
                                CatchRule::deep3, CatchRule::skip};
constexpr int kRuleCount = static_cast<int>(std::size(kRules));

// Of equal distances the earlier hook, as the hero itself chooses.
int Nearest(const PilotView& v) {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < v.hooks.size(); ++i) {
    const float d = glm::length(v.hero - v.hooks[i]);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

const std::vector<PilotTiming>& AutoPilot::Timings() {
  static const std::vector<PilotTiming> all = [] {
    std::vector<PilotTiming> out;
    for (float angle : kAngles)
      for (CatchRule rule : kRules) out.push_back({angle, rule});
    return out;
  }();
  return all;
}

AutoPilot::AutoPilot(int maxAttempts, int improveAttempts)
    : _maxAttempts(maxAttempts), _improveAttempts(improveAttempts) {}

const PilotTiming& AutoPilot::TimingOf(int flight) const {
  const auto f = static_cast<size_t>(flight);
  return Timings()[f < _plan.size() ? static_cast<size_t>(_plan[f]) : 0];
}

void AutoPilot::BeginAttempt() {
  ++_attempts;
  _flight = 0;
  _lastHook = -1;
  _hookedNow = -1;
  _minAngle = 0;
  _stillFor = 0;
  _elapsed = 0;
  _bestX = -1e9f;
  _noProgressFor = 0;
  _stuck = false;
  _firstBadFlight = -1;
  _progressFlight = 0;
}

bool AutoPilot::Better(const PilotResult& a, const PilotResult& b) {
  if (!b.passed) return a.passed;
  if (!a.passed) return false;
  if (a.rescued != b.rescued) return a.rescued > b.rescued;
  return a.time < b.time;
}

void AutoPilot::EndAttempt(const PilotResult& result) {
  // The flights this attempt used keep their timings; later ones start afresh.
  _plan.resize(static_cast<size_t>(_flight) + 1, 0);
  const bool firstPass = result.passed && !_best.passed;
  if (Better(result, _best)) {
    _best = result;
    _bestPlan = _plan;
  }
  const int blame = _firstBadFlight >= 0 ? _firstBadFlight : _flight;
  switch (_phase) {
    case Phase::planned:
      if (!result.passed) {
        // A plan made on the same stage and settings plays as it did; one that fails is no
        // guide to where the search should begin.
        const int attempts = _attempts;
        *this = AutoPilot(_maxAttempts, _improveAttempts);
        _maxAttempts += attempts;
        _attempts = attempts;
        return;
      }
      _phase = Phase::settled;
      break;
    case Phase::searching:
      if (firstPass) {
        QueueVariations();
        _phase = _improveAttempts > 0 && StartNextVariation() ? Phase::improving : Phase::settled;
      } else if (result.passed) {
        _phase = Phase::settled;  // found again after the best plan once failed
      } else if (_attempts >= _maxAttempts) {
        _phase = Phase::gaveUp;
      } else {
        // The same failure as the attempt before, to the frame: that catch rule changed
        // nothing, and the rules left for this angle will not either.
        const Failure failure{_flight, blame, _elapsed};
        Advance(blame, failure == _lastFailure);
        _lastFailure = failure;
      }
      break;
    case Phase::improving:
      if (++_improveUsed >= _improveAttempts || !StartNextVariation()) _phase = Phase::settled;
      break;
    case Phase::settled:
      // A replay can come out a little different; when it fails, search on from it.
      if (!result.passed) {
        _phase = Phase::searching;
        Advance(blame, false);
        return;
      }
      break;
    case Phase::gaveUp:
      break;
  }
  if (_phase == Phase::settled) {
    _plan = _bestPlan;
    _finished = true;
  }
  if (_phase == Phase::gaveUp) _finished = true;
}

void AutoPilot::Advance(int flight, bool nextAngle) {
  for (; flight >= 0; --flight) {
    _plan.resize(static_cast<size_t>(flight) + 1, 0);
    int& index = _plan[static_cast<size_t>(flight)];
    // The first flight starts the stage: only its catch rule matters.
    const int count = flight == 0 ? kRuleCount : static_cast<int>(Timings().size());
    index = nextAngle && flight > 0 ? (index / kRuleCount + 1) * kRuleCount : index + 1;
    if (index < count) return;
    index = 0;
    nextAngle = false;
  }
  _phase = Phase::gaveUp;
}

void AutoPilot::QueueVariations() {
  _variations.clear();
  const int count = static_cast<int>(Timings().size());
  for (size_t f = 0; f < _bestPlan.size(); ++f) {
    const PilotTiming& t = Timings()[static_cast<size_t>(_bestPlan[f])];
    std::vector<PilotTiming> tries;
    if (f > 0)
      for (float delta : {-10.0f, 10.0f, -20.0f, 20.0f})
        tries.push_back({t.releaseAngle + delta, t.catchRule});
    for (CatchRule rule : kRules)
      if (rule != t.catchRule) tries.push_back({t.releaseAngle, rule});
    for (const PilotTiming& want : tries) {
      for (int i = 0; i < count; ++i) {
        const PilotTiming& c = Timings()[static_cast<size_t>(i)];
        if (c.releaseAngle != want.releaseAngle || c.catchRule != want.catchRule) continue;
        std::vector<int> plan = _bestPlan;
        plan[f] = i;
        _variations.push_back(std::move(plan));
      }
    }
  }
  std::reverse(_variations.begin(), _variations.end());  // taken from the back
}

bool AutoPilot::StartNextVariation() {
  if (_variations.empty()) return false;
  _plan = std::move(_variations.back());
  _variations.pop_back();
  return true;
}

std::string AutoPilot::TextOf(const std::vector<int>& plan, size_t flights) {
  std::string out;
  for (size_t f = 0; f < flights; ++f) {
    const PilotTiming& t = Timings()[f < plan.size() ? static_cast<size_t>(plan[f]) : 0];
    if (!out.empty()) out += ' ';
    out += fmt::format("{}/{}", t.releaseAngle, engine::EnumName(t.catchRule));
  }
  return out;
}

std::string AutoPilot::PlanText() const { return TextOf(_plan, static_cast<size_t>(_flight) + 1); }

std::string AutoPilot::BestPlanText() const { return TextOf(_bestPlan, _bestPlan.size()); }

void AutoPilot::UsePlan(const std::vector<int>& plan) {
  _plan = plan;
  _phase = Phase::planned;
}

std::optional<std::vector<int>> AutoPilot::ParsePlan(std::string_view text) {
  // Timings are matched by their text: the angles are whole degrees, so no number is read.
  std::vector<int> plan;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) return std::nullopt;
    const std::string one(word);
    int found = -1;
    for (size_t i = 0; i < Timings().size() && found < 0; ++i)
      if (TextOf({static_cast<int>(i)}, 1) == one) found = static_cast<int>(i);
    if (found < 0) return std::nullopt;
    plan.push_back(found);
  }
  if (plan.empty()) return std::nullopt;
  return plan;
}

PilotAction AutoPilot::Step(const PilotView& v) {
  const float speed = glm::length(v.velocity);
  _elapsed += v.dt;
  if (v.hero.x > _bestX + kProgressStep) {
    _bestX = v.hero.x;
    _noProgressFor = 0;
    _progressFlight = _flight;
    _stuck = false;
  } else if ((_noProgressFor += v.dt) > kStuckSeconds && !_stuck) {
    _stuck = true;
    // The flight that last got the hero further is the one that led it here.
    if (_firstBadFlight < 0) _firstBadFlight = _progressFlight;
  }
  _stillFor = speed < kStillSpeed ? _stillFor + v.dt : 0;
  if (v.hooked != _hookedNow) {
    // The press took (or a release did): a new hook begins the next flight.
    if (v.hooked >= 0) {
      ++_flight;
      _minAngle = 180;
    } else {
      _lastHook = _hookedNow;
    }
    _hookedNow = v.hooked;
  }
  const bool hanging = v.hooked >= 0 && static_cast<size_t>(v.hooked) < v.hooks.size();
  if (_elapsed > kAttemptSeconds || _noProgressFor > kHopelessSeconds) {
    // Out of time: fall, so the attempt ends; a hero resting on a board hops off it.
    if (hanging) return PilotAction::release;
    return _stillFor >= kStillFree ? PilotAction::press : PilotAction::none;
  }
  return hanging ? Hanging(v) : Free(v);
}

PilotAction AutoPilot::Free(const PilotView& v) {
  const int s = Nearest(v);
  if (s < 0) return PilotAction::none;
  const glm::vec2 hook = v.hooks[static_cast<size_t>(s)];
  // A stuck hero lets itself fall well below the hook before it presses: a long rope
  // swings further than one taken close to the hook.
  const bool rescue = (v.velocity.y < 0 && v.hero.y < v.failY + kEmergencyHeight) ||
                      _stillFor >= kStillFree ||
                      (_stuck && v.velocity.y < 0 && v.hero.y < hook.y - kStuckDrop);
  if (rescue) {
    if (_firstBadFlight < 0) _firstBadFlight = _flight;
    return PilotAction::press;
  }
  if (s == _lastHook || hook.x < v.hero.x - 0.5f || v.hero.y >= hook.y) return PilotAction::none;
  if (v.velocity.y >= 0) return PilotAction::none;
  switch (TimingOf(_flight).catchRule) {
    case CatchRule::falling:
      return PilotAction::press;
    case CatchRule::deep1:
      return v.hero.y <= hook.y - 1 ? PilotAction::press : PilotAction::none;
    case CatchRule::deep2:
      return v.hero.y <= hook.y - 2 ? PilotAction::press : PilotAction::none;
    case CatchRule::deep3:
      return v.hero.y <= hook.y - 3 ? PilotAction::press : PilotAction::none;
    case CatchRule::skip:
      return _lastHook < 0 || s >= _lastHook + 2 ? PilotAction::press : PilotAction::none;
  }
  return PilotAction::none;
}

PilotAction AutoPilot::Hanging(const PilotView& v) {
  const glm::vec2 hook = v.hooks[static_cast<size_t>(v.hooked)];
  const glm::vec2 d = v.hero - hook;
  const float length = glm::length(d);
  // Degrees from straight down, positive on the forward (right) side.
  const float angle = glm::degrees(std::atan2(d.x, -d.y));
  _minAngle = std::min(_minAngle, angle);
  if (_stillFor >= kStillHanging) return PilotAction::release;
  if (v.velocity.x <= 0 || angle <= 0 || length <= 0) return PilotAction::none;
  // The top of this swing, from the energy it carries.
  const float height = v.hero.y - (hook.y - length);
  const float reach = height + glm::dot(v.velocity, v.velocity) / (2 * v.gravity);
  const float top = reach >= 2 * length
                        ? 180.0f
                        : glm::degrees(std::acos(std::clamp(1 - reach / length, -1.0f, 1.0f)));
  // A swing too small to carry the hero anywhere is let go of as it passes the bottom: the
  // next press shortens the rope and pushes again.
  if (top < kDeadSwing) return PilotAction::release;
  const float want =
      _stuck ? top - kTopMargin : std::min(TimingOf(_flight).releaseAngle, top - kTopMargin);
  // A swing must have come up from below the wanted angle; a hook taken already past it
  // is held until the hero swings through.
  if (_minAngle > want - 5) return PilotAction::none;
  return angle >= want ? PilotAction::release : PilotAction::none;
}

}  // namespace game
