// Shadowed world texts: the same rules as the UI's, with the colours left alone.
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/ui/ShadowTextMesh.h"
#include "tests/game/ui/ShadowTestSupport.h"

using namespace game;
using shadowtest::Make;

TEST(ShadowTextMesh, ShadowSitsAtTheOffsetFromTheLabelAfterEveryChange) {
  shadowtest::ExpectShadowFollows<ShadowTextMesh, engine::TextMesh>("ShadowTextMesh", "TextMesh",
                                                                    &Setting::stageShadowOffset);
  // World texts keep their colours.
  engine::Node* n = Make("ShadowTextMesh", "TextMesh", 2);
  EXPECT_EQ(n->GetChild(0)->GetComponent<engine::TextMesh>()->color().a, 1.0f);
  engine::Node* bare = Make("ShadowTextMesh", "TextMesh", 1);
  bare->GetComponent<ShadowTextMesh>()->text("x");
  EXPECT_EQ(bare->GetComponent<ShadowTextMesh>()->text(), "");
}
