#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine::test {
namespace {

constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Rgba8 kGreen{0, 255, 0, 255};

std::shared_ptr<const Sprite> Solid(Color color, glm::ivec2 pixels = {50, 50}) {
  return std::make_shared<Sprite>(SolidSprite(color, pixels));
}

// A 200 x 200 offscreen screen and a black-clearing camera at the origin that shows two
// world units across, so one world unit is 100 pixels and the world origin is pixel (100, 100).
class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Loop::ClearHooks();
    Layers::Define({"Default", "UI", "stage", "bg"});
    RenderSystem::SetSortingLayers({"bg", "Default"});
    std::string error;
    RenderSystem::Options options;
    options.window.size = {200, 200};
    options.window.headless = true;
    options.targetSize = {200, 200};
    ASSERT_TRUE(RenderSystem::Start(options, &error)) << error;
    camera = Node::Create("camera")->AddComponent<Camera>();
    camera->node()->position({0, 0, -10});
    camera->orthographicSize(1.0f);
    camera->backgroundColor(kBlackColor);
  }
  void TearDown() override {
    Scene::Reset();
    RenderSystem::Stop();
    Loop::ClearHooks();
  }

  static SpriteRenderer* Place(const char* name, glm::vec2 at, std::shared_ptr<const Sprite> sprite,
                               Node* parent = nullptr) {
    Node* node = Node::Create(name, parent);
    node->position({at, 0});
    auto* renderer = node->AddComponent<SpriteRenderer>();
    renderer->sprite(std::move(sprite));
    return renderer;
  }

  // Runs one frame and reads back what it drew.
  static PixelBuffer Frame() {
    Loop::Step(1.0f / 60.0f);
    return RenderSystem::Device()->ReadPixels();
  }

  Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, SpriteShowsItsColourAtItsPlace) {
  Place("red", {0.5f, 0.5f}, Solid(kRedColor));  // 0.5 units = 50 pixels wide
  const PixelBuffer pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(150, 150), kRed));
  EXPECT_TRUE(Near(pixels.At(128, 128), kRed));
  EXPECT_TRUE(Near(pixels.At(121, 150), kBlack));
  EXPECT_TRUE(Near(pixels.At(150, 179), kBlack));
  EXPECT_TRUE(Near(pixels.At(100, 100), kBlack));
}

}  // namespace
}  // namespace engine::test
