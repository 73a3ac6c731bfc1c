// Built with engine/core/SameMath.cpp into a shared library, as the phone build builds the
// game: tells which sinf the library's own calls reach.
extern "C" float sinf(float);

extern "C" __attribute__((visibility("default"))) void* ProbeSinf() {
  return reinterpret_cast<void*>(&sinf);
}
