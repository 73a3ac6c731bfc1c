#pragma once
// Puts every engine and game static back to where a fresh test process has it, before each
// test and once more after the last, so that no test sees what an earlier one left behind
// and a whole binary passes in any order (--gtest_shuffle). The engine's part is always
// there; a layer above adds its own part once, from a file the binary links.
#include <functional>

namespace testsupport {

class StartState {
 public:
  // Adds a layer's part; it runs after the engine's, in the order the parts were added.
  static bool AddLayer(std::function<void()> restore);
  // Everything back to the start now.
  static void Restore();
  // The gtest listener that calls Restore before every test and after the last one.
  static void Install();
};

}  // namespace testsupport
