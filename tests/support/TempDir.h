#pragma once
// A new, empty folder under the test temp folder ("<prefix>-XXXXXX"); the caller removes it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path MakeTempDir(const std::string& prefix) {
  std::string pattern = testing::TempDir() + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp " << pattern;
    return {};
  }
  return pattern;
}

}  // namespace testsupport
