// Shadowed UI texts: the shadow follows every text change at the settings' offset,
// whatever the label did since, and a node without both texts shows nothing.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/ShadowText.h"
#include "tests/game/ui/ShadowTestSupport.h"

using namespace game;
using shadowtest::Make;

// The template arguments pair the component with the text type it drives, and the member pointer
// names the setting the shadow's offset is measured against. World texts run the same helper with
// stageShadowOffset.
TEST(ShadowText, ShadowSitsAtTheOffsetFromTheLabelAfterEveryChange) {
  shadowtest::ExpectShadowFollows<ShadowText, engine::Text>("ShadowText", "Text",
                                                            &Setting::shadowOffset);
}

TEST(ShadowText, ShadowKeepsAFifthOfItsOpacityAndItsOwnColour) {
  engine::Scene::Reset();
  engine::Node* n = Make("ShadowText", "Text", 2);
  auto* shadowed = n->GetComponent<ShadowText>();
  auto* shadow = n->GetChild(0)->GetComponent<engine::Text>();
  EXPECT_EQ(shadow->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.2f}));
  // Child 0 is the shadow and child 1 the label: the colour goes to child 1 alone, and reading it
  // back gives the label's.
  shadowed->color({1, 0.5f, 0, 1});
  EXPECT_EQ(shadowed->color(), (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(n->GetChild(1)->GetComponent<engine::Text>()->color(), (engine::Color{1, 0.5f, 0, 1}));
  // Fading the shadow again on this write would leave an alpha of 0.04, not 0.2.
  EXPECT_EQ(shadow->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.2f}));
}

TEST(ShadowText, WithFewerThanTwoTextsItShowsNothing) {
  for (int children : {0, 1}) {
    engine::Scene::Reset();
    engine::Node* n = Make("ShadowText", "Text", children);
    auto* shadowed = n->GetComponent<ShadowText>();
    shadowed->text("hello");
    EXPECT_EQ(shadowed->text(), "") << children;
    EXPECT_EQ(shadowed->color(), engine::Color{}) << "opaque white";
    // A lone text must stay empty rather than be taken for the label.
    if (children == 1) {
      EXPECT_EQ(n->GetChild(0)->GetComponent<engine::Text>()->text(), "");
    }
  }
}

TEST(ShadowText, ATextSetWhileItsNodeWasNeverActiveStillShows) {
  engine::Scene::Reset();
  engine::Node* n = Make("ShadowText", "Text", 2, false);
  n->GetComponent<ShadowText>()->text("3/30");
  EXPECT_EQ(n->GetChild(1)->GetComponent<engine::Text>()->text(), "3/30");
  // The faded alpha shows that the shadow was prepared without the node ever being activated.
  EXPECT_EQ(n->GetChild(0)->GetComponent<engine::Text>()->color().a, 0.2f);
}
