#pragma once
// The shared table of where a player taps in the 375 x 675 window
// (tests/data/screen-points.txt), so every test and the screenshot script press the same
// spots and a layout change is made in one place.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/TestPaths.h"

namespace testsupport {

// Screen pixels, origin at the bottom left (as --input scripts take them).
struct ScreenPoint {
  int x = 0, y = 0;
  // "X Y", for an input script line.
  std::string Text() const { return std::to_string(x) + " " + std::to_string(y); }
  // The y of a window tool (xdotool), counted from the top of the window.
  int FromTop() const { return 675 - y; }
};

// The point of that name; a failure (and 0, 0) when the table has none.
inline ScreenPoint Point(const std::string& name) {
  std::ifstream table(TestData("screen-points.txt"));
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    ScreenPoint p;
    if (words >> key >> p.x >> p.y && key == name) return p;
  }
  ADD_FAILURE() << "no point \"" << name << "\" in " << TestData("screen-points.txt");
  return {};
}

}  // namespace testsupport
