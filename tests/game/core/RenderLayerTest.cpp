/*
 * Checks how a RenderLayer component passes a sorting order and a layer name on to the renderer of
 * its node, from its template fields at creation and later through SetLayer.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseFunc.h"
#include "game/core/RenderLayer.h"

using namespace engine;
using namespace game;

namespace {

// A bare renderer, registered by name so that a template can create it.
class LayerSprite : public Renderer {
 public:
  static void Describe(TypeBuilder<LayerSprite>& t) { DescribeRenderer(t); }
};

class RenderLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    ComponentRegistry::Add<LayerSprite>("LayerSprite");
  }
};

}  // namespace

TEST_F(RenderLayerTest, FieldsApplyOnCreationAndSetLayerLeavesThemAsTheyAre) {
  // The sprite's own order of 9 differs from the 3 of RenderLayer, so the check shows which of
  // them wins.
  Template tpl("test/pinned", Json::parse(R"({"components":[
    {"type":"LayerSprite","sortingOrder":9},
    {"type":"RenderLayer","_orderInLayer":3,"_sortingLayer":"bg"}]})"));
  std::string error;
  Node* n = tpl.Instantiate(nullptr, true, &error);
  ASSERT_TRUE(n) << error;
  auto* sprite = n->GetComponent<LayerSprite>();
  EXPECT_EQ(sprite->sortingOrder(), 3);
  EXPECT_EQ(sprite->sortingLayerName(), "bg");

  auto* pin = n->GetComponent<RenderLayer>();
  sprite->sortingLayerName("Default");
  pin->SetLayer(-2, SortLayerName::None);
  EXPECT_EQ(sprite->sortingOrder(), -2);
  // SortLayerName::None sets the order and leaves the layer name as it was.
  EXPECT_EQ(sprite->sortingLayerName(), "Default");
  pin->SetLayer();  // the fields are still 3 and bg
  EXPECT_EQ(sprite->sortingOrder(), 3);
  EXPECT_EQ(sprite->sortingLayerName(), "bg");
}

TEST_F(RenderLayerTest, NodeWithoutRendererIsLeftAlone) {
  Node* n = Node::Create("n");
  n->AddComponent<RenderLayer>()->SetLayer(1, SortLayerName::bg);
  // The one component is RenderLayer itself: SetLayer did not add a renderer.
  EXPECT_EQ(n->components().size(), 1u);
}

TEST_F(RenderLayerTest, SortingSetOnAnInactiveNodeSurvivesItsWaking) {
  Node* n = Node::Create("n");
  n->SetActive(false);
  auto* sprite = n->AddComponent<LayerSprite>();
  // Set while the sprite's node is inactive; waking must not bring the defaults back.
  BaseFunc::ChgRenderLayer(n, 2, SortLayerName::bg, false);
  n->SetActive(true);
  EXPECT_EQ(sprite->sortingOrder(), 2);
  EXPECT_EQ(sprite->sortingLayerName(), "bg");
}
