// The main of every test binary but the JVM's. A binary run by hand behaves as under CTest:
// no display or sound card, the sanitizers' options (for the game binary the app tests run,
// too), and every engine and game static back at its start before each test.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/StartState.h"

// System libraries' own leaks are suppressed (tests/lsan.supp says which), so LeakSanitizer
// reports only ours; ODR checks trip over the static SDL and its plugins. Dynamic TLS blocks
// are not tracked: with the GL driver kept loaded (see dlclose below), the leak check met a
// block with a bogus address in a drawing test's thread list and died reading it.
#define VANTOREL_LSAN_OPTIONS "suppressions=" VANTOREL_LSAN_SUPPRESSIONS ":print_suppressions=0"
#define VANTOREL_ASAN_OPTIONS "detect_odr_violation=0:intercept_tls_get_addr=0"

extern "C" const char* __lsan_default_options() { return VANTOREL_LSAN_OPTIONS; }
extern "C" const char* __asan_default_options() { return VANTOREL_ASAN_OPTIONS; }

// Mesa's GL driver (…_dri.so) leaks a little each time it is unloaded, and a binary that opens
// and closes many render devices unloads it many times. LeakSanitizer cannot name the frames
// of a module that is gone, so no suppression matches them; kept loaded until the end, the
// driver's leaks carry its name and lsan.supp's "_dri" line drops them. Every other module is
// closed as usual. (Exported to the libraries with --export-dynamic-symbol, see CMakeLists.)
extern "C" int dlclose(void* handle) {
  link_map* module = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && module != nullptr &&
      std::string_view(module->l_name).find("_dri.so") != std::string_view::npos) {
    return 0;
  }
  using Close = int (*)(void*);
  static const auto close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
  return close(handle);
}

int main(int argc, char** argv) {
  // What the caller set wins; the game binary started by a test inherits these.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LSAN_OPTIONS", VANTOREL_LSAN_OPTIONS, 0);
  setenv("ASAN_OPTIONS", VANTOREL_ASAN_OPTIONS, 0);
  // testing::TempDir() and the C library's temp folder (for the game binaries the tests
  // start, too) both point into this run's folder from here on.
  std::string folder = testing::TempDir() + "vantorel-tests-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    perror(folder.c_str());
    return 1;
  }
  setenv("TEST_TMPDIR", (folder + "/").c_str(), 1);
  setenv("TMPDIR", folder.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  testsupport::StartState::Install();
  const int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
