#pragma once
// The float functions of the C library that play depends on, in one implementation that
// gives the same bits on every CPU. The C library picks a variant by CPU at run time (fused
// multiply-adds or not) and differs between amd64 and arm64 in the last bit, which is enough
// for a recorded run or a ghost to drift. SameMath.cpp also defines sinf, cosf, sincosf,
// tanf, asinf, acosf, atan2f, expf, exp2f, log2f and powf for the whole process with these, so
// Box2D's own calls and every std::sin(float) in the game take them too.
//
// Each is evaluated in double precision with plain operations (no fused multiply-add, see
// CMakeLists.txt) and rounded once to float: within one unit in the last place of the exact
// value, and the same on every IEEE 754 machine.

namespace engine::same {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan2(float y, float x);
float Exp(float x);
float Exp2(float x);
float Log2(float x);
float Pow(float x, float y);

}  // namespace engine::same
