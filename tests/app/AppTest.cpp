// The vantorel binary run as players and scripts run it: window size, screenshots, scripted
// input and exit status.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/BinaryRun.h"

namespace {

namespace fs = std::filesystem;

class AppTest : public apptest::BinaryTest {
 protected:
  // Exit status of `vantorel --data-dir <tmp> ARGS`; Err() is its stderr.
  int Run(const std::string& args) {
    // The case's own folder doubles as the data folder, so all runs of one test share saved state,
    // next to their screenshots, scripts and captured output. The shell splits `args`, so a test
    // passes it as command-line text, not as one argument.
    _last = Vantorel("--data-dir " + _dir.string() + " " + args);
    return _last.status;
  }
  // This is the latest run only. In `EXPECT_EQ(Run(...), 0) << Err()` the message is built after
  // the comparison fails, so it shows the stderr of that very run.
  std::string Err() const { return _last.err; }

  apptest::Outcome _last;
};

// Width and height from a PNG's header; (0, 0) when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just past the height: 8 of signature, 8 of chunk length and type, then 4 each
  // for width and height.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A missing or shorter file leaves the stream failed after the read, so it gives (0, 0) too, and
  // a size check also proves the file was written.
  if (!in || !std::equal(signature, signature + 8, header)) return {0, 0};
  const auto word = [&](int at) {
    // PNG stores numbers with the high byte first: 00 00 01 77 is 1 << 8 | 0x77 = 256 + 119 = 375.
    // The casts come before the shifts because a byte of 0x80 or more, promoted to int, would not
    // fit when shifted by 24.
    return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
           std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
  };
  return {word(16), word(20)};
}

TEST_F(AppTest, ScreenshotsOfTheLastAndOfANumberedFrame) {
  // Without "@" the last frame is taken; "@2" picks frame 2 of the 3. The option may be repeated,
  // one file each.
  EXPECT_EQ(Run("--headless --frames 3 --screenshot " + File("last.png") + " --screenshot " +
                File("two.png") + "@2"),
            0)
      << Err();
  EXPECT_EQ(PngSize(File("last.png")), std::make_pair(375u, 675u));
  EXPECT_EQ(PngSize(File("two.png")), std::make_pair(375u, 675u));
}

TEST_F(AppTest, WindowSizeIsTheScreenshotSize) {
  EXPECT_EQ(Run("--headless --window 300x500 --frames 1 --screenshot " + File("s.png")), 0)
      << Err();
  EXPECT_EQ(PngSize(File("s.png")), std::make_pair(300u, 500u));
}

// A frame past the run's end is known before it starts: --frames, or a headless demo's 600.
TEST_F(AppTest, ScreenshotOfAFrameAfterTheRunIsRefusedBeforeItStarts) {
  const std::pair<std::string, std::string> cases[] = {
      {"--frames 2 --screenshot " + File("late.png") + "@5",
       "frame 5 is never reached: the run ends after 2 frames (--frames)"},
      {"--screenshot " + File("late.png") + "@601",
       "frame 601 is never reached: the run ends after 600 frames (headless, no --frames)"},
  };
  for (const auto& [args, says] : cases) {
    EXPECT_EQ(Run("--headless " + args), 2) << args;
    // An assertion that ends the test, since the next line indexes the first element.
    ASSERT_EQ(_last.errLines.size(), 1u) << Err();
    EXPECT_NE(_last.errLines[0].find(says), std::string::npos) << _last.errLines[0];
    EXPECT_EQ(_last.out, "");
  }
  EXPECT_FALSE(fs::exists(File("late.png")));
  // The limit itself is still reached: frame 5 of 5 is accepted, where frame 5 of 2 was refused
  // above.
  EXPECT_EQ(Run("--headless --frames 5 --screenshot " + File("five.png") + "@5"), 0) << Err();
  EXPECT_EQ(PngSize(File("five.png")), std::make_pair(375u, 675u));
}

TEST_F(AppTest, RendererIsChosenOnTheCommandLine) {
  for (const char* renderer : {"auto", "opengl", "software"}) {
    SCOPED_TRACE(renderer);
    // A file per renderer, so a shot left by an earlier pass cannot satisfy the size check.
    const std::string shot = File(std::string(renderer) + ".png");
    EXPECT_EQ(
        Run(std::string("--headless --frames 2 --renderer ") + renderer + " --screenshot " + shot),
        0)
        << Err();
    EXPECT_EQ(PngSize(shot), std::make_pair(375u, 675u));
  }
  EXPECT_EQ(Run("--headless --frames 2 --renderer vulkan"), 2);
  EXPECT_NE(Err().find("--renderer"), std::string::npos) << Err();

  // A GL driver that cannot start: auto falls back with a line saying so; the software
  // renderer, asked for, never tries GL.
  setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
  const int autoStatus = Run("--headless --frames 2 --screenshot " + File("broken.png"));
  // Copied now, because the software run below replaces `_last`.
  const std::string autoErr = Err();
  const int softwareStatus =
      Run("--headless --frames 2 --renderer software --screenshot " + File("broken.png"));
  // Child processes inherit this process's environment, so the broken driver path is removed
  // before another run can pick it up.
  unsetenv("SDL_VIDEO_EGL_DRIVER");
  EXPECT_EQ(autoStatus, 0) << autoErr;
  EXPECT_NE(autoErr.find("drawing with the software renderer"), std::string::npos) << autoErr;
  EXPECT_EQ(softwareStatus, 0) << Err();
  EXPECT_EQ(Err().find("GL"), std::string::npos) << Err();
}

TEST_F(AppTest, BadInputScriptExitsWithTwoAndOneLine) {
  {
    // The inner block closes the stream, so the script is wholly on disk before the binary reads
    // it.
    std::ofstream script(File("input.txt"));
    script << "1 down 10 10\n2 sideways\n";
  }
  EXPECT_EQ(Run("--headless --frames 2 --input " + File("input.txt")), 2);
  // The reason must point at the second line of the script, the malformed one; the first is well
  // formed.
  EXPECT_NE(Err().find("input.txt:2"), std::string::npos) << Err();
}

// Each refused before anything runs, with exit status 2 and one line naming the option.
TEST_F(AppTest, HostileOptionsAreRefusedAtOnceWithOneLine) {
  struct Case {
    std::string args;
    std::string says;
  };
  // The values sit at different limits: 1e999 overflows a double, while 1e39 fits a double but not
  // a float, whose largest value is about 3.4e38. /dev/zero never ends, so reading it has to stop
  // at a length limit.
  const Case cases[] = {
      {"--screenshot " + File("s.png") + "@99999999999999999999999", "--screenshot"},
      {"--screenshot " + File("s.png") + "@", "--screenshot"},
      {"--screenshot " + File("missing/s.png"), "folder not found"},
      {"--fixed-dt nan", "--fixed-dt"},
      {"--fixed-dt inf", "--fixed-dt"},
      {"--display-hz 0", "--display-hz"},
      {"--display-hz 1e9", "--display-hz"},
      {"--display-hz 120 --fixed-dt 0.01", "excludes"},
      {"--seed -1", "--seed"},
      {"--seed 99999999999999999999999", "--seed"},
      {"--seed 12x", "--seed"},
      {"--setting hookForce=1e999", "--setting hookForce=1e999: expected a number"},
      {"--setting hookForce=1e39", "--setting hookForce=1e39: expected a number"},
      {"--input /dev/zero", "/dev/zero: longer than"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("--headless --frames 600 " + c.args), 2) << c.args << ": " << Err();
    ASSERT_EQ(_last.errLines.size(), 1u) << c.args << ": " << Err();
    EXPECT_NE(_last.errLines[0].find(c.says), std::string::npos) << _last.errLines[0];
  }
  // The accepted side of the limits: 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit
  // seed.
  EXPECT_EQ(Run("--headless --frames 1 --seed 18446744073709551615 --fixed-dt 0.0001"), 0) << Err();
}

TEST_F(AppTest, GoodInputScriptRuns) {
  {
    std::ofstream script(File("input.txt"));
    script << "1 down 10 10\n2 move 20 20\n3 up\n";
  }
  // Only the exit status is checked here, not what the input did in the game.
  EXPECT_EQ(Run("--headless --frames 4 --input " + File("input.txt")), 0) << Err();
}

}  // namespace
