/*
 * Checks cameras on nodes of a live scene: which one is picked as the main one, the order they are
 * listed in, world to screen conversion and back, and the fields set from a template or from layer
 * names. The fixture starts each case with an empty scene, a fixed layer list and a 300 x 600
 * offscreen target. The expected pixels and mask bits follow from those values, so changing the
 * setup changes the numbers below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Offscreen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    // The position in this list is the layer's bit: "stage" is third, so its mask is 1u << 2.
    Layers::Define({"Default", "UI", "stage", "bg"});
    testsupport::StartOffscreen({300, 600});
  }
  void TearDown() override {
    Scene::Reset();
    RenderSystem::Stop();
    Loop::ClearHooks();
  }
  static Camera* Make(const char* name, float depth = 0) {
    Camera* c = Node::Create(name)->AddComponent<Camera>();
    c->depth(depth);
    return c;
  }
};

TEST_F(CameraTest, MainIsTheFlaggedUsableCameraElseTheFirstUsable) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = Make("first");
  Camera* second = Make("second");
  EXPECT_EQ(Camera::main(), first);
  second->isMain(true);
  EXPECT_EQ(Camera::main(), second);
  second->enabled(false);
  EXPECT_EQ(Camera::main(), first);
  second->enabled(true);
  second->node()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  // Made active again first, so that the fall back to the other camera can only come from the
  // destruction.
  second->node()->SetActive(true);
  Object::Destroy(second->node());
  EXPECT_EQ(Camera::main(), first);
  Object::Destroy(first);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, EnabledCamerasComeByDepthThenMakingOrder) {
  Camera* a = Make("a", 1);
  Camera* b = Make("b", -1);
  Camera* c = Make("c", 1);
  Camera* d = Make("d", 0);
  // The lowest depth of all: it would head the list if disabled cameras were not left out.
  Make("off", -5)->enabled(false);
  std::vector<Camera*> cameras;
  Camera::Enabled(cameras);
  EXPECT_EQ(cameras, (std::vector<Camera*>{b, d, a, c}));
}

TEST_F(CameraTest, ConvertsFromItsNodesPositionOnTheScreen) {
  Node* parent = Node::Create("rig");
  parent->position({1, 2, 0});
  Camera* camera = Node::Create("camera", parent)->AddComponent<Camera>();
  camera->node()->localPosition({1, 0, -10});  // world (2, 2, -10)
  camera->orthographicSize(3);                 // 600 pixels high: 100 a unit
  EXPECT_EQ(camera->pixelWidth(), 300);
  EXPECT_EQ(camera->pixelHeight(), 600);
  // From the camera at (2, 2) and the screen's centre (150, 300): x = 150 + 0.5 * 100, y = 300 + 2
  // * 100, and z is the distance 0 - (-10).
  const glm::vec3 screen = camera->WorldToScreenPoint({2.5f, 4, 0});
  EXPECT_FLOAT_EQ(screen.x, 200);
  EXPECT_FLOAT_EQ(screen.y, 500);
  EXPECT_FLOAT_EQ(screen.z, 10);
  const glm::vec3 back = camera->ScreenToWorldPoint(screen);
  EXPECT_FLOAT_EQ(back.x, 2.5f);
  EXPECT_FLOAT_EQ(back.y, 4);
  EXPECT_NEAR(back.z, 0, 1e-5f);
  // Moving the rig moves the view at once.
  parent->position({0, 0, 0});
  // The camera is now at x = 1 through its local position, so the point falls on the middle
  // column, 300 / 2.
  EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({1, 0, 0}).x, 150);
}

TEST_F(CameraTest, TemplateSetsEveryField) {
  Template t("test/camera", Json::parse(R"({"name":"cam", "components":[{"type":"Camera",
    "orthographicSize":6.75, "rect":[0, 0.5, 1, 0.5], "backgroundColor":"#ff000080",
    "cullingMask":["Default", "bg"], "depth":2, "clear":false, "isMain":true}]})"));
  std::string error;
  Node* node = t.Instantiate(nullptr, true, &error);
  ASSERT_NE(node, nullptr) << error;
  const Camera* c = node->GetComponent<Camera>();
  EXPECT_FLOAT_EQ(c->orthographicSize(), 6.75f);
  EXPECT_EQ(c->rect(), (Rect{0, 0.5f, 1, 0.5f}));
  EXPECT_FLOAT_EQ(c->backgroundColor().r, 1);
  // The last hex pair is alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(c->backgroundColor().a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(c->cullingMask(), Layers::Mask({"Default", "bg"}));
  EXPECT_FLOAT_EQ(c->depth(), 2);
  EXPECT_FALSE(c->clear());
  EXPECT_TRUE(c->isMain());
}

TEST_F(CameraTest, TemplateRefusesAMalformedViewport) {
  Template t("test/camera", Json::parse(R"({"components":[{"type":"Camera", "rect":[0, 1]}]})"));
  std::string error;
  // Two numbers instead of four fail the whole template, and the error names the field.
  EXPECT_EQ(t.Instantiate(nullptr, true, &error), nullptr);
  EXPECT_NE(error.find("rect"), std::string::npos) << error;
}

TEST_F(CameraTest, CullingMaskByNames) {
  Camera* c = Make("c");
  EXPECT_EQ(c->cullingMask(), ~0u);
  // An unknown name adds no bit and does not spoil the known ones.
  c->cullingMaskNames({"stage", "no such layer"});
  EXPECT_EQ(c->cullingMask(), 1u << 2);
  // An empty list means no layer at all, not the initial full mask.
  c->cullingMaskNames({});
  EXPECT_EQ(c->cullingMask(), 0u);
  c->cullingMaskNames({"Everything"});
  EXPECT_EQ(c->cullingMask(), ~0u);
}

}  // namespace
}  // namespace engine
