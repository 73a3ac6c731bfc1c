#pragma once
// Where the tests find the game's assets, their own data and the game binary: the folders
// CTest passes in VANTOREL_ASSETS, VANTOREL_TEST_DATA and VANTOREL_BIN, else the source and
// build trees this binary was built from, so that a test binary also runs on its own.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The game's assets folder.
std::filesystem::path AssetsDir();
// The tests' data folder (tests/data), or a file or folder inside it.
std::filesystem::path TestData(const std::string& relative = "");
// The vantorel binary of this build.
std::filesystem::path GameBinary();
// The words that run it: a cross build's binary runs through the emulator CTest names in
// VANTOREL_EMULATOR (qemu for arm64), whose words come first.
std::vector<std::string> GameCommand();
// The same as one line for a shell, each word quoted.
std::string GameShellCommand();

}  // namespace testsupport
