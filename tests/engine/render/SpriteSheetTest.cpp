/*
 * Checks how a picture, with or without a JSON file beside it, becomes a SpriteSheet with a main
 * sprite and named frames. One sheet shows the defaults, another the values its JSON sets, and a
 * third is rewritten with broken JSON in a temporary folder. A bad JSON file makes the whole load
 * fail; it does not fall back to the defaults. Pixels are read back as well, to show that a
 * frame's rect selects the right part of the picture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteSheet.h"

namespace engine::test {
namespace {

TEST(SpriteSheet, SvgAloneIsOneSpriteWithDefaults) {
  const auto sheet = LoadSheet("render/corner");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->Image()->Scalable());
  EXPECT_EQ(sheet->Image()->Size(), glm::ivec2(100, 100));
  const Sprite& main = sheet->Main();
  EXPECT_EQ(main.PixelRect(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(main.PixelsPerUnit(), 100.0f);
  EXPECT_EQ(main.Pivot(), glm::vec2(0.5f, 0.5f));
  // 100 pixels at the default 100 per unit make one unit a side.
  EXPECT_EQ(main.WorldSize(), glm::vec2(1.0f, 1.0f));
  EXPECT_EQ(main.Name(), "corner");
  EXPECT_TRUE(sheet->Frames().empty());
}

TEST(SpriteSheet, JsonGivesScalePivotRectAndFrames) {
  const auto sheet = LoadSheet("render/sheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Main().PixelRect(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(sheet->Main().PixelsPerUnit(), 50.0f);
  EXPECT_EQ(sheet->Main().Pivot(), glm::vec2(0.0f, 0.0f));
  // Pixel rect over pixels per unit.
  EXPECT_EQ(sheet->Main().WorldSize(), glm::vec2(2.0f, 2.0f));

  ASSERT_EQ(sheet->Frames().size(), 3u);
  const Sprite* white = sheet->Frame("white");
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->PixelRect(), (Rect{100, 0, 100, 100}));
  EXPECT_EQ(white->Pivot(), glm::vec2(1.0f, 0.5f));
  EXPECT_EQ(white->PixelsPerUnit(), 50.0f);
  EXPECT_EQ(sheet->Frame("green")->Pivot(), glm::vec2(0.0f, 0.0f));  // the sheet's pivot
  // A rect reaching past the picture is cut at its edge.
  EXPECT_EQ(sheet->Frame("clipped")->PixelRect(), (Rect{150, 50, 50, 50}));
  // An unknown name gives null, not the main sprite.
  EXPECT_EQ(sheet->Frame("none"), nullptr);
}

TEST(SpriteSheet, FramesDrawTheirPartOfThePicture) {
  OffscreenDevice offscreen({100, 100});
  const auto sheet = LoadSheet("render/sheet");
  ASSERT_NE(sheet, nullptr);
  for (const auto& [name, colour] :
       {std::pair{"green", Rgba8{0, 255, 0, 255}}, {"white", kWhite}}) {
    // Clearing for each frame keeps the first one's pixels from standing in for the second's.
    offscreen.device.Clear(kBlackColor);
    // Pivot (0, 0) for green, (1, 0.5) for white: place both to cover the target.
    const Sprite& frame = *sheet->Frame(name);
    // White's pivot (1, 0.5) lands at (100, 50), so its 100 pixels run from 0 to 100 on both axes;
    // green's lands at (0, 0) with the same result.
    const glm::vec2 at = frame.Pivot() * 100.0f;
    offscreen.device.DrawSprite(frame, SpriteDraw{.position = at});
    const PixelBuffer pixels = offscreen.device.ReadPixels();
    // Two opposite corners show that the frame covers the target; staying 5 pixels inside avoids
    // blending at its edges.
    EXPECT_TRUE(Near(pixels.At(5, 5), colour)) << name;
    EXPECT_TRUE(Near(pixels.At(95, 95), colour)) << name;
  }
}

TEST(SpriteSheet, BadJsonMakesTheSpriteAbsentWithItsPathAndLine) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"{\n  \"pixelsPerUnit\": 50,\n  \"pivot\": [0, 0\n}\n", "bad.json:4:"},
      {"[1, 2]", "bad.json: must be an object"},
      {"{\"pixelsPerUnit\": 0}", "\"pixelsPerUnit\" must be a positive number"},
      {"{\"pixelsPerUnit\": \"100\"}", "\"pixelsPerUnit\" must be a positive number"},
      {"{\"pivot\": \"centre\"}", "\"pivot\" must be 2 numbers"},
      {"{\"rect\": [0, 0, 10]}", "\"rect\" must be 4 numbers"},
      {"{\"frames\": {\"a\": 1}}", "\"frames\" must be an array"},
      {"{\"frames\": [{\"rect\": [0, 0, 1, 1]}]}", "\"name\" string"},
      {"{\"frames\": [{\"name\": \"a\", \"pivot\": [1]}]}", "\"pivot\" must be 2 numbers"},
  };
  // The process id keeps test processes running side by side out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantorel-sheet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A valid picture stands beside the JSON, so a failed load can only be the JSON's doing.
  std::filesystem::copy_file(TestData("render/corner.svg"), dir / "bad.svg",
                             std::filesystem::copy_options::overwrite_existing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The temporary stream truncates the previous case's file and closes at the end of the
    // statement, before Load reads it.
    std::ofstream(dir / "bad.json") << c.json;
    std::string error;
    EXPECT_EQ(SpriteSheet::Load(Resources::Request{"sprites/bad", dir / "bad"}, &error), nullptr);
    // The message must use the resource name "sprites/bad"; the temporary folder's path does not
    // contain "sprites/".
    EXPECT_NE(error.find("sprites/"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The loop uses EXPECT, not ASSERT, so a failing case still gets as far as this removal.
  std::filesystem::remove_all(dir);
}

TEST(SpriteSheet, MissingPictureIsAbsentAndNamed) {
  std::string error;
  EXPECT_EQ(LoadSheet("render/nothing", &error), nullptr);
  EXPECT_NE(error.find("render/nothing"), std::string::npos) << error;
}

TEST(SpriteImage, RejectsTextThatIsNoSvgAndPixelsOfTheWrongCount) {
  EXPECT_EQ(SpriteImage::FromSvgText("not svg at all", "x"), nullptr);
  // 2 × 2 pixels of 4 bytes need exactly 16; 15 are refused.
  EXPECT_EQ(SpriteImage::FromPixels({2, 2}, std::vector<std::uint8_t>(15), "x"), nullptr);
  EXPECT_NE(SpriteImage::FromPixels({2, 2}, std::vector<std::uint8_t>(16), "x"), nullptr);
}

}  // namespace
}  // namespace engine::test
