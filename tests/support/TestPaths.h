#pragma once
// Where the tests find the game's assets, their own data and the game binary: the folders
// CTest passes in VANTOREL_ASSETS, VANTOREL_TEST_DATA and VANTOREL_BIN, else the source and
// build trees this binary was built from, so that a test binary also runs on its own.
#include <filesystem>
#include <string>

namespace testsupport {

// The game's assets folder.
std::filesystem::path AssetsDir();
// The tests' data folder (tests/data), or a file or folder inside it.
std::filesystem::path TestData(const std::string& relative = "");
// The vantorel binary of this build.
std::filesystem::path GameBinary();

}  // namespace testsupport
