/*
 * Checks the engine's own float math functions from four sides. Sampled inputs are held against
 * the standard library's double functions through UlpError, edge values against fixed answers, the
 * process's sinf, atan2f and powf against the engine's bit for bit, and a hash over many results
 * against one fixed number. The accuracy test leaves room for an error of one last place; the last
 * two tests leave none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "engine/core/BitHash.h"
#include "engine/core/SameMath.h"

namespace engine::same {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Distance from the exact value (taken in double) in units of the float's last place.
double UlpError(float got, double exact) {
  // The unit is taken at the exact value rounded to float, as the gap to the next float above it.
  // For exact = 1 + 2^-24, rounded is 1 and the gap 2^-23, so a got of 1 scores 0.5.
  const float rounded = static_cast<float>(exact);
  const double ulp = std::fabs(std::nextafter(rounded, kInf) - rounded);
  return std::fabs(got - exact) / ulp;
}

struct Unary {
  const char* name;
  float (*same)(float);
  // Gets the float x widened to double, which is exact, so rounding in the sample point itself
  // does not count as an error of the function.
  double (*exact)(double);
  float from, to;
};

const Unary kUnary[] = {
    {"sin", Sin, [](double x) { return std::sin(x); }, -100, 100},
    {"cos", Cos, [](double x) { return std::cos(x); }, -100, 100},
    {"tan", Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
    {"asin", Asin, [](double x) { return std::asin(x); }, -1, 1},
    {"acos", Acos, [](double x) { return std::acos(x); }, -1, 1},
    {"exp", Exp, [](double x) { return std::exp(x); }, -85, 85},
    {"exp2", Exp2, [](double x) { return std::exp2(x); }, -125, 125},
    {"log2", Log2, [](double x) { return std::log2(x); }, 1e-6f, 1e6f},
};

TEST(SameMath, EveryFunctionIsWithinOneLastPlaceOfTheExactValue) {
  for (const Unary& f : kUnary) {
    SCOPED_TRACE(f.name);
    double worst = 0;
    for (int i = 0; i <= 100000; ++i) {
      // i runs up to and including 100000, so both ends are sampled: asin ends at -1 + 2 * 1 = 1,
      // still inside its domain.
      const float x = f.from + (f.to - f.from) * static_cast<float>(i / 100000.0);
      worst = std::max(worst, UlpError(f.same(x), f.exact(x)));
    }
    EXPECT_LE(worst, 1.0);
  }
  double worst = 0;
  for (int i = 0; i < 20000; ++i) {
    const float y = static_cast<float>(std::sin(i * 0.37) * 50);
    const float x = static_cast<float>(std::cos(i * 0.91) * 50);
    worst = std::max(worst, UlpError(Atan2(y, x), std::atan2(double(y), double(x))));
    // The base runs from 0.01 to about 40 and stays positive, since a negative one with a
    // fractional power has no real result.
    const float base = 0.01f + i * 0.002f, power = static_cast<float>(std::sin(i * 0.1) * 6);
    worst = std::max(worst, UlpError(Pow(base, power), std::pow(double(base), double(power))));
  }
  EXPECT_LE(worst, 1.0);
}

TEST(SameMath, EdgeValuesFollowTheCLibrarysRules) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::signbit(Sin(-0.0f)));
  EXPECT_TRUE(std::isnan(Sin(kInf)));
  EXPECT_TRUE(std::isnan(Cos(nan)));
  EXPECT_TRUE(std::isnan(Asin(1.5f)));
  EXPECT_EQ(Acos(1), 0);
  EXPECT_FLOAT_EQ(Atan2(0, -1), std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(Atan2(-0.0f, -1), -std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(Atan2(1, 0), std::numbers::pi_v<float> / 2);
  EXPECT_EQ(Exp(200), kInf);
  EXPECT_EQ(Exp(-200), 0);
  EXPECT_EQ(Log2(0), -kInf);
  EXPECT_TRUE(std::isnan(Log2(-1)));
  EXPECT_EQ(Pow(nan, 0), 1);
  EXPECT_EQ(Pow(1, nan), 1);
  EXPECT_EQ(Pow(-2, 3), -8);
  EXPECT_TRUE(std::isnan(Pow(-2, 0.5f)));
  EXPECT_EQ(Pow(0, -1), kInf);
  EXPECT_EQ(Pow(-0.0f, -1), -kInf);
  EXPECT_EQ(Pow(-1, kInf), 1);
  EXPECT_EQ(Pow(0.5f, kInf), 0);
  // Far beyond any angle of play it stays finite and bounded.
  EXPECT_LE(std::fabs(Sin(3e30f)), 1);
}

// The C library's entry points in this process are these, so Box2D gets the same bits.
TEST(SameMath, TheProcesssFloatFunctionsAreTheseOnes) {
  // A volatile pointer must be read for each call, which keeps the compiler from working out the
  // result itself, so the linked function really runs.
  float (*volatile sinf)(float) = ::sinf;
  float (*volatile atan2f)(float, float) = ::atan2f;
  float (*volatile powf)(float, float) = ::powf;
  for (int i = 0; i < 1000; ++i) {
    const float x = i * 0.0137f - 7;
    EXPECT_EQ(std::bit_cast<uint32_t>(sinf(x)), std::bit_cast<uint32_t>(Sin(x)));
    EXPECT_EQ(std::bit_cast<uint32_t>(atan2f(x, 0.3f)), std::bit_cast<uint32_t>(Atan2(x, 0.3f)));
    EXPECT_EQ(std::bit_cast<uint32_t>(powf(1.5f, x)), std::bit_cast<uint32_t>(Pow(1.5f, x)));
  }
}

// The same bits on every CPU: a hash of many results, fixed here. A build for another CPU
// (make arm64-test runs this under qemu) that rounds one of them differently fails.
TEST(SameMath, ResultsHaveTheSameBitsOnEveryCpu) {
  uint64_t h = kBitHashSeed;
  for (int i = 0; i < 20000; ++i) {
    // x runs from -73.1 to about 73.09, so x / 80 stays inside the domain of Asin and Acos, and
    // the added 1e-3 keeps Log2 off zero at i = 10000.
    const float x = (i - 10000) * 0.00731f;
    for (float v : {Sin(x), Cos(x), Tan(x), Asin(x / 80), Acos(x / 80), Atan2(x, 1.7f - x),
                    Exp(x / 10), Exp2(x / 5), Log2(std::fabs(x) + 1e-3f), Pow(1.3f, x / 7)})
      h = HashBits(h, v);
  }
  // Each result is hashed onto the value before it, so the number also depends on the inputs and
  // on the order of the list. A failure prints the new hash in hex.
  EXPECT_EQ(h, 0x054ac3f3dd96d167u) << std::hex << h;
}

}  // namespace
}  // namespace engine::same
