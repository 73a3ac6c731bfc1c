/*
 * Turns an easing name into the matching tweeny curve, as a callable on floats that Tweens::Step
 * hands to `via`.
 */
#include "engine/anim/Ease.h"

#include <tweeny/easing.h>

namespace engine {

std::function<float(float, float, float)> EaseFunction(Ease ease) {
  using tweeny::easing;
  switch (ease) {
    case Ease::linear:
      return easing::linear.run<float>;
    case Ease::inQuad:
      return easing::quadraticIn.run<float>;
    case Ease::outQuad:
      return easing::quadraticOut.run<float>;
    case Ease::inOutQuad:
      return easing::quadraticInOut.run<float>;
    case Ease::inCubic:
      return easing::cubicIn.run<float>;
    case Ease::outCubic:
      return easing::cubicOut.run<float>;
    case Ease::inOutCubic:
      return easing::cubicInOut.run<float>;
    case Ease::outBack:
      return easing::backOut.run<float>;
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; it gets the
  // same curve as kDefaultEase.
  return easing::quadraticOut.run<float>;
}

}  // namespace engine
