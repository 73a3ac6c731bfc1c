/*
 * Loads sprites by resource path through Resources: a plain path gives the sheet's main sprite,
 * and "#name" after it picks a frame. The tests also check that frames share one picture and that
 * repeated loads return the same object.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"

namespace engine::test {
namespace {

// Sprites from the test data folder, as Resources would find them under an asset root.
class SpriteLoaderTest : public ::testing::Test {
 protected:
  // The root is shared by the whole process, so TearDown puts the default back for tests that run
  // later.
  void SetUp() override { Resources::SetRoot(TestData("")); }
  void TearDown() override { Resources::SetRoot(Resources::FindDefaultRoot()); }
};

TEST_F(SpriteLoaderTest, LoadsTheMainSpriteOrANamedFrame) {
  auto main = Resources::Load<Sprite>("render/sheet");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->PixelRect(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(main->WorldSize(), glm::vec2(2, 2));  // 50 pixels a unit
  auto white = Resources::Load<Sprite>("render/sheet#white");
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->PixelRect(), (Rect{100, 0, 100, 100}));
  EXPECT_EQ(white->Pivot(), glm::vec2(1, 0.5f));
  EXPECT_EQ(white->Image(), main->Image());                         // one picture behind both
  EXPECT_EQ(Resources::Load<Sprite>("render/sheet#white"), white);  // cached
}

TEST_F(SpriteLoaderTest, MissingSheetOrFrameIsAnError) {
  std::string error;
  EXPECT_EQ(Resources::TryLoad<Sprite>("render/nothing", &error), nullptr);
  EXPECT_NE(error.find("render/nothing"), std::string::npos) << error;
  // The sheet exists here, so the message must name the frame that is missing from it.
  EXPECT_EQ(Resources::TryLoad<Sprite>("render/sheet#blue", &error), nullptr);
  EXPECT_NE(error.find("no frame \"blue\""), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
