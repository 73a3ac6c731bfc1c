#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Window.h"

namespace engine {
namespace {

TEST(Window, ParsesSizes) {
  EXPECT_EQ(Window::ParseSize("375x675"), glm::ivec2(375, 675));
  EXPECT_EQ(Window::ParseSize("1x1"), glm::ivec2(1, 1));
  for (const char* bad : {"", "375", "375x", "x675", "0x10", "-5x10", "axb", "10x20x", "10 x 20"}) {
    EXPECT_EQ(Window::ParseSize(bad), std::nullopt) << bad;
  }
}

TEST(Window, HeadlessOpensOffscreenWithTheAskedSize) {
  Window window(Window::Options{.size = {320, 200}, .headless = true});
  EXPECT_TRUE(window.Offscreen());
  EXPECT_EQ(window.Size(), glm::ivec2(320, 200));
  EXPECT_EQ(window.DrawableSize(), glm::ivec2(320, 200));
}

// SDL's video stays up once a window has opened, so the driver choice is only seen in a
// fresh process: the test runs in a child started anew.
TEST(WindowDeathTest, FallsBackToOffscreenWhenNoDisplayOpens) {
  // Under an emulator without binfmt (make arm64-test) a child cannot exec this binary
  // again; there ctest gives each test its own process, and a forked child starts fresh too.
  GTEST_FLAG_SET(death_test_style, std::getenv("VANTOREL_EMULATOR") ? "fast" : "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", ":97", 1);  // no X server there
        Window window;
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const bool ok = window.Offscreen() && window.Size() == Window::kDefaultSize &&
                        driver != nullptr && std::string(driver) == "offscreen";
        std::fprintf(stderr, ok ? "fell back\n" : "did not fall back\n");
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "fell back");
}

}  // namespace
}  // namespace engine
