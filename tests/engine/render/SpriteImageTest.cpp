/*
 * Makes pictures from SVG text, an SVG sheet and a bare PNG header, then checks the size they
 * report, when rasterising happens and how oversized ones are refused.
 * SpriteImage::SvgRasterisations() is a running count shared by the whole process, so the tests
 * note it first and compare differences. A size must come from the header where the header settles
 * it, and must agree with what drawing produces.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteImage.h"

namespace engine::test {
namespace {

// `svg` holds only the start of a document; the test appends kRect, which brings a shape and a
// closing tag. `fromHeader` is false where finding the size costs one rasterisation.
struct SizeCase {
  const char* name;
  const char* svg;
  glm::ivec2 size;
  bool fromHeader = true;
};

// The shape measures 30 by 20, which is also the size expected when the header gives none: "<svg>"
// comes out as {30, 20}.
constexpr char kRect[] = R"(<rect x="0" y="0" width="30" height="20" fill="red"/></svg>)";

// What the header says, and what nanosvg makes of it when it draws at the natural size.
const SizeCase kSizes[] = {
    {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="24">)", {40, 24}},
    {"pixels", R"(<svg width="40px" height="24px" viewBox="0 0 4 2">)", {40, 24}},
    {"fractionRoundsUp", R"(<svg width="40.2" height="23.5">)", {41, 24}},
    {"points", R"(<svg width="30pt" height="15pt">)", {40, 20}},
    {"inches", R"(<svg width="0.5in" height="1in">)", {48, 96}},
    {"millimetres", R"(<svg width="25.4mm" height="2.54cm">)", {96, 96}},
    {"viewBoxOnly", R"(<svg viewBox="-5 -5 60 35">)", {60, 35}},
    {"percentTakesViewBox", R"(<svg width="100%" height="50%" viewBox="0,0,70,30">)", {70, 30}},
    {"oneSideFromViewBox", R"(<svg width="80" viewBox="0 0 40 20">)", {80, 20}},
    {"singleQuotesAndProlog",
     "<?xml version='1.0'?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
     "<!DOCTYPE svg>\n<svg\n  height='12' width='34'>",
     {34, 12}},
    // Left to the rasteriser: sizes from the shapes' bounds or from fonts, nested pictures.
    {"noSizeAtAll", "<svg>", {30, 20}, false},
    {"fontUnits", R"(<svg width="2em" height="1em">)", {30, 20}, false},
    {"nested", R"(<svg width="50" height="50"><svg width="30" height="20">)", {30, 20}, false},
};

TEST(SpriteImage, SvgSizeIsWhatTheRasteriserMakesOfIt) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(c.name);
    const std::string svg = std::string(c.svg) + kRect;
    std::string error;
    const std::uint64_t before = SpriteImage::SvgRasterisations();
    const auto image = SpriteImage::FromSvgText(svg, c.name, &error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(image->Size(), c.size);
    // Only what the header leaves open is learnt by rasterising.
    EXPECT_EQ(SpriteImage::SvgRasterisations() - before, c.fromHeader ? 0u : 1u);
    // A size of {0, 0} asks for the natural size. This comes after the count is compared, since it
    // draws the picture itself. The surface is the caller's to free.
    SDL_Surface* natural = image->Rasterise({0, 0});
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(glm::ivec2(natural->w, natural->h), c.size);
    SDL_FreeSurface(natural);
  }
}

TEST(SpriteImage, SvgIsNotDrawnUntilItsSpriteIs) {
  // Loading the sheet and asking for its size must leave the count alone; only DrawSprite below
  // adds one.
  const std::uint64_t before = SpriteImage::SvgRasterisations();
  const auto sheet = LoadSheet("render/corner");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Image()->Size(), glm::ivec2(100, 100));
  EXPECT_EQ(SpriteImage::SvgRasterisations(), before);

  OffscreenDevice offscreen({64, 64});
  offscreen.device.DrawSprite(sheet->Main(), SpriteDraw{.position = {32, 32}, .size = {30, 30}});
  EXPECT_EQ(SpriteImage::SvgRasterisations(), before + 1);
}

TEST(SpriteImage, PictureLargerThanTheCapIsRefusedWithOneLine) {
  std::string error;
  EXPECT_EQ(SpriteImage::FromSvgText(R"(<svg width="30000" height="30000"></svg>)", "huge", &error),
            nullptr);
  EXPECT_EQ(error, "sprite too large: \"huge\" (30000x30000 pixels, at most 4096 a side)");
  // One side over the limit is enough, and a size taken from the viewBox is held to it as well.
  EXPECT_EQ(SpriteImage::FromSvgText(R"(<svg viewBox="0 0 5000 10"></svg>)", "wide", &error),
            nullptr);
  EXPECT_EQ(error, "sprite too large: \"wide\" (5000x10 pixels, at most 4096 a side)");
  // The limit is inclusive: 4096 passes.
  EXPECT_NE(SpriteImage::FromSvgText(R"(<svg width="4096" height="1"></svg>)", "edge"), nullptr);

  // A PNG is judged by its header, before any pixel is decoded.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("huge-" + std::to_string(getpid()) + ".png");
  {
    // The inner scope closes the stream, so the bytes are on disk before Load reads the file.
    std::ofstream out(file, std::ios::binary);
    // Width and height are each 0x7530, high byte first, which is the 30000 in the message below.
    // No pixel data follows, so the size has to be judged from these bytes alone.
    const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                    13,   'I',  'H', 'D', 'R',  0,    0,    0x75, 0x30, 0, 0,
                                    0x75, 0x30, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  EXPECT_EQ(SpriteImage::Load(file.string(), "huge.png", &error), nullptr);
  EXPECT_EQ(error, "sprite too large: \"huge.png\" (30000x30000 pixels, at most 4096 a side)");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::test
