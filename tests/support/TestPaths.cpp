/*
 * Looks each path up in the environment at the time of the call, with a build-time macro as the
 * fallback, and builds the game's command line from the result.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <sstream>

namespace testsupport {

namespace {

// The variable's value, or the build's own default when it is unset or empty.
std::filesystem::path EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

std::filesystem::path AssetsDir() { return EnvOr("VANTOREL_ASSETS", VANTOREL_SOURCE_ASSETS); }

std::filesystem::path TestData(const std::string& relative) {
  const std::filesystem::path root = EnvOr("VANTOREL_TEST_DATA", VANTOREL_SOURCE_TEST_DATA);
  // Joining an empty name would leave a trailing slash on the root.
  return relative.empty() ? root : root / relative;
}

std::filesystem::path GameBinary() { return EnvOr("VANTOREL_BIN", VANTOREL_BUILD_BIN); }

std::vector<std::string> GameCommand() {
  std::vector<std::string> words;
  // Splits at whitespace with no regard for quotes: "qemu -L /sys" becomes three words, and the
  // binary follows as the fourth.
  if (const char* emulator = std::getenv("VANTOREL_EMULATOR")) {
    std::istringstream split(emulator);
    for (std::string word; split >> word;) words.push_back(word);
  }
  words.push_back(GameBinary().string());
  return words;
}

std::string GameShellCommand() {
  std::string line;
  // The quotes keep a path with spaces as one word: qemu and /b/my game give 'qemu' '/b/my game'.
  for (const std::string& word : GameCommand()) line += (line.empty() ? "'" : " '") + word + "'";
  return line;
}

}  // namespace testsupport
