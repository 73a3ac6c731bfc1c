// The game as a shared library in a process that already has libm (a phone's app process):
// its float functions must stay its own, or play drifts from the desktop's bit for bit.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

void* SinfOf(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    ADD_FAILURE() << dlerror();
    return nullptr;
  }
  using Probe = void* (*)();
  auto probe = reinterpret_cast<Probe>(dlsym(handle, "ProbeSinf"));
  if (!probe) {
    ADD_FAILURE() << library << ": no ProbeSinf";
    return nullptr;
  }
  return probe();
}

TEST(MathBinding, TheLibraryCallsItsOwnSinfWhereLibmIsLoadedFirst) {
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(libm, nullptr) << dlerror();
  void* systemSinf = dlsym(libm, "sinf");
  ASSERT_NE(systemSinf, nullptr);
  // Built as a plain shared library, the probe's calls go to libm: the fault this guards.
  EXPECT_EQ(SinfOf(VANTOREL_PLAIN_PROBE), systemSinf);
  EXPECT_NE(SinfOf(VANTOREL_BOUND_PROBE), systemSinf);
}

}  // namespace
