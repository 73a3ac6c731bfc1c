// --input scripts read into events: what a sound script holds, and the one line that names
// the file, the line and what is wrong for every other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "tests/support/TempDir.h"

using engine::InputScript;
using Verb = InputScript::Verb;

namespace {

namespace fs = std::filesystem;

// Writes events back in script form, each ended by a semicolon, so a case can compare one string.
// Coordinates are cut to whole numbers: 1.5 reads as 1 and -3 stays -3.
std::string Events(const std::vector<InputScript::Event>& events) {
  std::string text;
  // Indexed by the verb's numeric value, so the order must follow that of Verb.
  constexpr const char* kNames[] = {"down", "move", "up", "back"};
  for (const InputScript::Event& e : events) {
    // Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict) in " " + a string.
    text.append(std::to_string(e.frame)).append(" ").append(kNames[static_cast<int>(e.verb)]);
    if (e.verb == Verb::down || e.verb == Verb::move)
      text.append(" ")
          .append(std::to_string(static_cast<int>(e.point.x)))
          .append(" ")
          .append(std::to_string(static_cast<int>(e.point.y)));
    text += ";";
  }
  return text;
}

TEST(InputScript, SoundScriptsReadAsTheirEvents) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"# only a comment\n\n   \n", ""},
      {"1 down 10 20\n3 move 30 40 # dragging\n5 up\n", "1 down 10 20;3 move 30 40;5 up;"},
      {"0 down 1 2\n0 up\n3 move 5 6\n", "0 down 1 2;0 up;3 move 5 6;"},
      {"2 back\n3 down 1.5 2\r\n4 up\n", "2 back;3 down 1 2;4 up;"},
      {"7 move -3 4", "7 move -3 4;"},
  };
  for (auto [text, events] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    const auto read = InputScript::Parse(text, "s.txt", &error);
    // Stops the test on a failure, before *read is dereferenced.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(Events(*read), events);
  }
}

TEST(InputScript, MalformedLineIsReportedWithItsOriginAndLine) {
  struct Case {
    std::string text;
    int line;
    const char* reason;
  };
  const std::string usage =
      R"(expected "FRAME down X Y", "FRAME move X Y", "FRAME up" or "FRAME back")";
  // 1e39 is past the largest float, about 3.4e38, and the frame made of nines is past 64 bits. The
  // long line in the last row has 9 + 300 = 309 characters.
  const Case cases[] = {
      {"1 down 10\n", 1, "expected"},
      {"# comment\n\n1 down 1 2\nx up\n", 4, "expected"},
      {"1 down 1 2\n2 jump 1 2\n", 2, "expected"},
      {"1 down 1 2\n2 up now\n", 2, "expected"},
      {"1 back 3 4\n", 1, "expected"},
      {"1 down 1 2 3\n", 1, "expected"},
      {"-1 down 1 2\n", 1, "expected"},
      {"+1 down 1 2\n", 1, "expected"},
      {"1 down nan 2\n", 1, "expected"},
      {"1 down 1 2\n2 down 3 4\n", 2, "already down"},
      {"1 up\n", 1, "not down"},
      {"5 down 1 2\n3 up\n", 2, "frame 3 comes after frame 5"},
      {"99999999999999999999999 down 1 2\n", 1, "expected"},
      {"1 down 1e39 2\n", 1, "expected"},
      {"1 down 1 2\n2 move 1 " + std::string(300, '0') + "\n", 2, "longer than 256 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", &error));
    // rfind from position 0 can match only at the start, so this checks the prefix, such as
    // "s.txt:4: ".
    EXPECT_EQ(error.rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The usage names every verb a script may use.
  std::string error;
  EXPECT_FALSE(InputScript::Parse("1 jump\n", "s.txt", &error));
  EXPECT_EQ(error, "s.txt:1: " + usage);
}

TEST(InputScript, FilesThatCannotBeReadOrAreTooLongAreRefused) {
  const fs::path dir = testsupport::MakeTempDir("input-script");
  ASSERT_FALSE(dir.empty());
  const fs::path endless = dir / "endless.txt";
  // The file is 11 bytes over the limit. Its last line is also far over 256 characters, but the
  // file's length must be what is reported. The temporary stream closes at the end of the
  // statement, so the text is written out before Read opens the file.
  std::ofstream(endless) << "1 down 1 2\n" << std::string(InputScript::kMaxBytes, ' ');
  const std::pair<std::string, std::string> cases[] = {
      {endless.string(), endless.string() + ": longer than 16777216 bytes"},
      // A file without an end is read only up to the limit.
      {"/dev/zero", "/dev/zero: longer than 16777216 bytes"},
      {(dir / "missing.txt").string(), (dir / "missing.txt").string() + ": cannot open"},
  };
  for (const auto& [path, says] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Read(path, &error));
    // Only the start is compared, so the message may go on after it.
    EXPECT_EQ(error.rfind(says, 0), 0u) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
