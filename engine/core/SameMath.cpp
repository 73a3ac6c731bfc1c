#include "engine/core/SameMath.h"

// No <cmath> here: its declarations of sinf and the rest carry the C library's
// noexcept clauses, which the definitions at the bottom of this file could not match. The
// exact operations (sqrt, floor, ldexp, frexp, fmod) come as compiler built-ins instead.

namespace engine::same {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kLn2 = 0.693147180559945309417;
constexpr double kLog2E = 1.44269504088896340736;
constexpr double kSqrt3 = 1.73205080756887729353;
constexpr double kSixthPi = 0.523598775598298873077;
constexpr double kTwelfthPiTan = 0.267949192431122706473;  // tan(pi/12)
constexpr double kSqrtHalf = 0.707106781186547524401;

// pi/2 in three parts whose first two have few enough bits that n * part is exact for the
// quadrant counts a float can reach before the fallback.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kReduceLimit = 1.0e6;

bool IsNan(double x) { return __builtin_isnan(x); }
bool IsInf(double x) { return __builtin_isinf(x); }
double Nan() { return __builtin_nan(""); }
double Inf() { return __builtin_inf(); }

// sin and cos on [-pi/4, pi/4]: Taylor series, far below a float's last bit there.
double SinPoly(double r) {
  // Horner from r^17 / 17! down, written out so the order of operations is fixed.
  const double r2 = r * r;
  double s = 1.0 / 355687428096000.0;   // 1/17!
  s = -1.0 / 1307674368000.0 + r2 * s;  // 1/15!
  s = 1.0 / 6227020800.0 + r2 * s;      // 1/13!
  s = -1.0 / 39916800.0 + r2 * s;       // 1/11!
  s = 1.0 / 362880.0 + r2 * s;          // 1/9!
  s = -1.0 / 5040.0 + r2 * s;           // 1/7!
  s = 1.0 / 120.0 + r2 * s;             // 1/5!
  s = -1.0 / 6.0 + r2 * s;              // 1/3!
  return r + r * r2 * s;
}

double CosPoly(double r) {
  const double r2 = r * r;
  double c = -1.0 / 6402373705728000.0;  // 1/18!
  c = 1.0 / 20922789888000.0 + r2 * c;   // 1/16!
  c = -1.0 / 87178291200.0 + r2 * c;     // 1/14!
  c = 1.0 / 479001600.0 + r2 * c;        // 1/12!
  c = -1.0 / 3628800.0 + r2 * c;         // 1/10!
  c = 1.0 / 40320.0 + r2 * c;            // 1/8!
  c = -1.0 / 720.0 + r2 * c;             // 1/6!
  c = 1.0 / 24.0 + r2 * c;               // 1/4!
  c = -0.5 + r2 * c;                     // 1/2!
  return 1.0 + r2 * c;
}

// x = n * pi/2 + r with |r| <= about pi/4; the quadrant n mod 4 in `quadrant`.
double Reduce(double x, int& quadrant) {
  if (x > kReduceLimit || x < -kReduceLimit) {
    // Far beyond any angle the game makes: exact remainder of the rounded 2 pi.
    x = __builtin_fmod(x, 2 * kPi);
  }
  const double n = __builtin_floor(x * (2 / kPi) + 0.5);
  const double r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  const long long k = static_cast<long long>(n);
  quadrant = static_cast<int>(k & 3);
  return r;
}

void SinCosD(double x, double& s, double& c) {
  int q = 0;
  const double r = Reduce(x, q);
  const double sr = SinPoly(r), cr = CosPoly(r);
  switch (q) {
    case 0:
      s = sr, c = cr;
      break;
    case 1:
      s = cr, c = -sr;
      break;
    case 2:
      s = -sr, c = -cr;
      break;
    default:
      s = -cr, c = sr;
      break;
  }
}

// atan on [0, inf): folded to [0, tan(pi/12)], then a Taylor series.
double AtanD(double a) {
  bool inverted = false, shifted = false;
  if (a > 1) {
    a = 1 / a;
    inverted = true;
  }
  if (a > kTwelfthPiTan) {
    a = (a * kSqrt3 - 1) / (a + kSqrt3);
    shifted = true;
  }
  const double a2 = a * a;
  double t = 1.0 / 31;
  for (int k = 29; k >= 1; k -= 2) t = 1.0 / k - a2 * t;
  double r = a * t;
  if (shifted) r += kSixthPi;
  if (inverted) r = kHalfPi - r;
  return r;
}

double Atan2D(double y, double x) {
  if (IsNan(x) || IsNan(y)) return Nan();
  const bool yNeg = __builtin_signbit(y), xNeg = __builtin_signbit(x);
  if (y == 0) return xNeg ? (yNeg ? -kPi : kPi) : y;
  if (x == 0) return yNeg ? -kHalfPi : kHalfPi;
  if (IsInf(x)) {
    if (IsInf(y)) return (yNeg ? -1 : 1) * (xNeg ? 3 * kPi / 4 : kPi / 4);
    return xNeg ? (yNeg ? -kPi : kPi) : (yNeg ? -0.0 : 0.0);
  }
  if (IsInf(y)) return yNeg ? -kHalfPi : kHalfPi;
  const double a = AtanD((yNeg ? -y : y) / (xNeg ? -x : x));
  const double angle = xNeg ? kPi - a : a;
  return yNeg ? -angle : angle;
}

double Exp2D(double x) {
  if (IsNan(x)) return x;
  if (x > 1024) return Inf();
  if (x < -1100) return 0;
  const double n = __builtin_floor(x + 0.5);
  const double t = (x - n) * kLn2;  // |t| <= ln2 / 2
  double e = 1;
  for (double k = 14; k >= 1; k -= 1) e = 1 + t * e / k;
  return __builtin_ldexp(e, static_cast<int>(n));
}

double Log2D(double x) {
  if (IsNan(x) || x < 0) return Nan();
  if (x == 0) return -Inf();
  if (IsInf(x)) return x;
  int e = 0;
  double m = __builtin_frexp(x, &e);
  if (m < kSqrtHalf) {
    m *= 2;
    e -= 1;
  }
  // ln m = 2 atanh z, |z| <= 0.172.
  const double z = (m - 1) / (m + 1), z2 = z * z;
  double s = 1.0 / 27;
  for (int k = 25; k >= 1; k -= 2) s = 1.0 / k + z2 * s;
  return e + 2 * z * s * kLog2E;
}

bool IsInteger(double y) { return __builtin_trunc(y) == y; }
bool IsOddInteger(double y) {
  return IsInteger(y) && y > -9.0e15 && y < 9.0e15 && __builtin_fmod(y, 2) != 0;
}

double PowD(double x, double y) {
  if (y == 0 || x == 1) return 1;
  if (IsNan(x) || IsNan(y)) return Nan();
  if (x == -1 && IsInf(y)) return 1;
  const bool odd = IsOddInteger(y);
  if (x == 0) {
    const bool neg = __builtin_signbit(x) && odd;
    const double r = y < 0 ? Inf() : 0.0;
    return neg ? -r : r;
  }
  if (x < 0 && !IsInf(x)) {
    if (!IsInf(y) && !IsInteger(y)) return Nan();
    const double r = PowD(-x, y);
    return odd ? -r : r;
  }
  if (IsInf(x) && x < 0) {
    const double r = y < 0 ? 0.0 : Inf();
    return odd ? -r : r;
  }
  const double l = Log2D(x);
  if (IsInf(y)) return (l > 0) == (y > 0) ? Inf() : 0.0;
  return Exp2D(y * l);
}

// One rounding to float; beyond the largest float, infinity (a plain cast would be undefined).
float ToFloat(double d) {
  constexpr double kMax = 3.40282346638528859812e+38;
  if (d > kMax) return static_cast<float>(Inf());
  if (d < -kMax) return static_cast<float>(-Inf());
  return static_cast<float>(d);
}

}  // namespace

float Sin(float x) {
  if (x == 0) return x;  // keeps the sign of zero
  if (IsNan(x) || IsInf(x)) return static_cast<float>(Nan());
  double s, c;
  SinCosD(x, s, c);
  return static_cast<float>(s);
}

float Cos(float x) {
  if (IsNan(x) || IsInf(x)) return static_cast<float>(Nan());
  double s, c;
  SinCosD(x, s, c);
  return static_cast<float>(c);
}

float Tan(float x) {
  if (IsNan(x) || IsInf(x)) return static_cast<float>(Nan());
  double s, c;
  SinCosD(x, s, c);
  return ToFloat(s / c);
}

float Asin(float x) {
  if (IsNan(x) || x > 1 || x < -1) return static_cast<float>(Nan());
  const double d = x;
  return static_cast<float>(Atan2D(d, __builtin_sqrt((1 - d) * (1 + d))));
}

float Acos(float x) {
  if (IsNan(x) || x > 1 || x < -1) return static_cast<float>(Nan());
  const double d = x;
  return static_cast<float>(Atan2D(__builtin_sqrt((1 - d) * (1 + d)), d));
}

float Atan2(float y, float x) { return static_cast<float>(Atan2D(y, x)); }
float Exp(float x) { return ToFloat(Exp2D(static_cast<double>(x) * kLog2E)); }
float Exp2(float x) { return ToFloat(Exp2D(x)); }
float Log2(float x) { return static_cast<float>(Log2D(x)); }
float Pow(float x, float y) { return ToFloat(PowD(x, y)); }

}  // namespace engine::same

// The whole process's float functions, Box2D's included (see SameMath.h).
extern "C" {
float sinf(float x) { return engine::same::Sin(x); }
float cosf(float x) { return engine::same::Cos(x); }
void sincosf(float x, float* s, float* c) {
  *s = engine::same::Sin(x);
  *c = engine::same::Cos(x);
}
float tanf(float x) { return engine::same::Tan(x); }
float asinf(float x) { return engine::same::Asin(x); }
float acosf(float x) { return engine::same::Acos(x); }
float atan2f(float y, float x) { return engine::same::Atan2(y, x); }
float expf(float x) { return engine::same::Exp(x); }
float exp2f(float x) { return engine::same::Exp2(x); }
float log2f(float x) { return engine::same::Log2(x); }
float powf(float x, float y) { return engine::same::Pow(x, y); }
}
