/*
 * Instantiates one-node templates from JSON text and checks what the resulting SpriteRenderer
 * holds, draws or refuses. Build turns the text into a node, or into null with an error message
 * that the cases print or search. The scene is reset around each case, so nodes left behind by one
 * don't reach the next. Drawing is judged without a render device, by how many entries Collect
 * adds to a DrawList.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class SpriteRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { Scene::Reset(); }
  void TearDown() override { Scene::Reset(); }

  // The template is a local, so the returned node outlives it.
  static Node* Build(const char* json, std::string* error) {
    Template t("test/sprite", Json::parse(json));
    return t.Instantiate(nullptr, true, error);
  }
};

TEST_F(SpriteRendererTest, TemplateSetsEveryField) {
  std::string error;
  Node* node = Build(R"({"components":[{"type":"SpriteRenderer", "sprite":"stageRes/hook/normal",
    "color":[1, 0.5, 0, 0.25], "flipX":true, "flipY":true, "drawMode":"tiled", "size":[0.12, 3],
    "sortingLayer":"bg", "sortingOrder":-4}]})",
                     &error);
  ASSERT_NE(node, nullptr) << error;
  const auto* r = node->GetComponent<SpriteRenderer>();
  ASSERT_NE(r->sprite(), nullptr);
  // Compares pointers, not contents: an equal copy from a second load would fail.
  EXPECT_EQ(r->sprite(), Resources::Load<Sprite>("stageRes/hook/normal"));  // shared
  EXPECT_EQ(r->color(), (Color{1, 0.5f, 0, 0.25f}));
  EXPECT_TRUE(r->flipX());
  EXPECT_TRUE(r->flipY());
  EXPECT_EQ(r->drawMode(), DrawMode::tiled);
  EXPECT_EQ(r->size(), glm::vec2(0.12f, 3));
  // Tiled mode takes the drawn size from the size field, not from the sprite's own 0.56 units.
  EXPECT_EQ(r->DrawnSize(), glm::vec2(0.12f, 3));
  EXPECT_EQ(r->sortingLayerName(), "bg");
  EXPECT_EQ(r->sortingOrder(), -4);
}

TEST_F(SpriteRendererTest, DefaultsDrawTheSpriteAsItIs) {
  std::string error;
  Node* node = Build(
      R"({"components":[{"type":"SpriteRenderer", "sprite":"stageRes/hook/normal"}]})", &error);
  ASSERT_NE(node, nullptr) << error;
  const auto* r = node->GetComponent<SpriteRenderer>();
  EXPECT_EQ(r->color(), Color{});
  EXPECT_FALSE(r->flipX());
  EXPECT_EQ(r->drawMode(), DrawMode::simple);
  // Size stays zero when unset; simple mode ignores it and measures the sprite instead.
  EXPECT_EQ(r->size(), glm::vec2(0));
  EXPECT_EQ(r->DrawnSize(), glm::vec2(0.56f, 0.56f));  // 56 pixels at 100 a unit
  EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST_F(SpriteRendererTest, NodeScaledToNothingDrawsNothing) {
  std::string error;
  Node* node = Build(
      R"({"components":[{"type":"SpriteRenderer", "sprite":"stageRes/hook/normal"}]})", &error);
  ASSERT_NE(node, nullptr) << error;
  OrthoCamera camera;
  camera.SetPosition({0, 0, -10});
  for (glm::vec3 scale : {glm::vec3(0), glm::vec3(0, 1, 1), glm::vec3(1)}) {
    node->localScale(scale);
    // A fresh list per scale, so the count covers this pass alone.
    DrawList list;
    node->GetComponent<SpriteRenderer>()->Collect(list, camera, DrawKey{});
    // Testing x is enough for these scales, since both collapsed ones have x at 0; (0, 1, 1) shows
    // that one flat axis suffices.
    EXPECT_EQ(list.Size(), scale.x == 0 ? 0u : 1u) << scale.x << " " << scale.y;
  }
}

TEST_F(SpriteRendererTest, TemplateRefusesBadValues) {
  struct Case {
    const char* field;
    const char* json;
  };
  const Case cases[] = {
      {"sprite", R"({"components":[{"type":"SpriteRenderer", "sprite":"stageRes/hook/none"}]})"},
      {"drawMode", R"({"components":[{"type":"SpriteRenderer", "drawMode":"sliced"}]})"},
      {"size", R"({"components":[{"type":"SpriteRenderer", "size":[1]}]})"},
      {"color", R"({"components":[{"type":"SpriteRenderer", "color":"red"}]})"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that an earlier case's message can't satisfy the search below.
    std::string error;
    EXPECT_EQ(Build(c.json, &error), nullptr) << c.field;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
