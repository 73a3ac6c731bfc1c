/*
 * Checks the BaseFunc helpers that measure a sprite and find the top edge of a camera's view,
 * against cameras and renderers running on an offscreen surface. Each test begins with an empty
 * scene and a started render system, builds its own nodes, and compares world units worked out by
 * hand. The teardown empties the scene before it stops rendering, so the test's cameras and
 * renderers go first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseFunc.h"
#include "tests/support/Offscreen.h"

using namespace engine;
using game::BaseFunc;

namespace {

// A 200 x 400 screen: a camera of orthographic size 5 shows 10 units high, 40 pixels a unit.
class BaseFuncRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    testsupport::StartOffscreen({200, 400});
  }
  void TearDown() override {
    Scene::Reset();
    RenderSystem::Stop();
    Loop::ClearHooks();
  }
  static Camera* MakeCamera(const char* name, glm::vec3 at) {
    Camera* c = Node::Create(name)->AddComponent<Camera>();
    c->node()->position(at);
    c->orthographicSize(5);
    return c;
  }
};

TEST_F(BaseFuncRenderTest, SpriteSizeIsPixelRectOverPixelsPerUnitWithoutTheNodeScale) {
  Node* node = Node::Create("board");
  node->localScale({3, 3, 1});
  EXPECT_EQ(BaseFunc::GetSpriteSize(node), glm::vec2(0));  // no renderer
  auto* renderer = node->AddComponent<SpriteRenderer>();
  EXPECT_EQ(BaseFunc::GetSpriteSize(node), glm::vec2(0));  // no sprite
  auto image = SpriteImage::FromPixels({40, 40}, std::vector<std::uint8_t>(40 * 40 * 4, 255), "w");
  // The sprite covers 30 x 20 of the image's 40 x 40 pixels: 30 / 50 = 0.6 and 20 / 50 = 0.4
  // units. Measuring the whole image would give 0.8, and counting the node's scale 1.8 x 1.2.
  renderer->sprite(std::make_shared<Sprite>(image, Rect{0, 0, 30, 20}, 50.0f));
  renderer->size({7, 7});  // a drawn size does not change the sprite's
  EXPECT_EQ(BaseFunc::GetSpriteSize(node), glm::vec2(0.6f, 0.4f));
  EXPECT_EQ(BaseFunc::GetSpriteSize(renderer), glm::vec2(0.6f, 0.4f));
}

TEST_F(BaseFuncRenderTest, ScreenTopPosIsStraightAboveAtTheTopEdgeRaisedByDelta) {
  // The cameras differ in x and y, so the result shows which one was used: the main one's top edge
  // is at 1 + 5 = 6, this one's at -20 + 5 = -15. In both cases x stays the hero's 1.
  Camera* side = MakeCamera("side", {10, -20, -10});
  Camera* main = MakeCamera("main", {0.5f, 1, -10});
  main->isMain(true);
  Node* hero = Node::Create("hero");
  hero->position({1, -2, 0});

  const glm::vec3 top = BaseFunc::ScreenTopPos(hero, nullptr, 0.5f);  // the main camera
  EXPECT_NEAR(top.x, 1, 1e-4f);
  EXPECT_NEAR(top.y, 1 + 5 + 0.5f, 1e-4f);
  EXPECT_NEAR(top.z, 0, 1e-4f);
  const glm::vec3 sideTop = BaseFunc::ScreenTopPos(hero->AddComponent<SpriteRenderer>(), side, 0);
  EXPECT_NEAR(sideTop.x, 1, 1e-4f);
  EXPECT_NEAR(sideTop.y, -20 + 5, 1e-4f);
}

TEST_F(BaseFuncRenderTest, ScreenTopPosWithoutCameraOrNode) {
  Node* hero = Node::Create("hero");
  hero->position({1, -2, 0});
  // With no camera to ask, delta is added to the node's own height: -2 + 1 = -1.
  EXPECT_EQ(BaseFunc::ScreenTopPos(hero, nullptr, 1), glm::vec3(1, -1, 0));
  EXPECT_EQ(BaseFunc::ScreenTopPos(static_cast<Node*>(nullptr), nullptr, 1), glm::vec3(0));
}

}  // namespace
