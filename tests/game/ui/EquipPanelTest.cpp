// The new-skin notice: what its opening marks and shows, and its two buttons.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/progress/Game.h"
#include "game/ui/EquipPanel.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;
using boottest::TraceLines;

namespace {

// Opens the new-skin notice over the booted home panel: with a skin, without one, and to press its
// equip button. SetUp writes skin 5's celebration before booting, and starts the trace after it,
// so the traced lines begin with the notice's own opening. The tests then compare the panels
// shown, the trace and the celebration's sprite.
class EquipPanelTest : public paneltest::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // A celebration that draws, on a sorting layer of its own.
    _assets.Write("animation/Prefabs/5_passx.json",
                  R"({"name":"5_passx","components":[{"type":"SpriteRenderer",
                      "sprite":"ui/role/5-jump","sortingLayer":"bg","sortingOrder":4}]})");
    Boot();
    engine::Trace::StartRecording();
  }
};

}  // namespace

TEST_F(EquipPanelTest, OpeningMarksTheSkinAndShowsItsCelebrationOverTheNotice) {
  ASSERT_TRUE(PanelMgr::Open(PanelName::equipPanel, {uint32_t{5}}));
  auto* notice = Panel<EquipPanel>();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(Game::IsSkinNotified(5));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mainPanel", "equipPanel"}));
  engine::Node* role = Part(notice, "box/role");
  ASSERT_EQ(role->childCount(), 1u);
  auto* sprite = role->GetChild(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sprite);
  // The template written in SetUp has order 4, so the 1 found here is set by the notice.
  EXPECT_EQ(sprite->sortingOrder(), 1);
  EXPECT_EQ(sprite->sortingLayerName(), "bg") << "the sorting layer stays";
  EXPECT_EQ(role->GetChild(0)->localScale(), glm::vec3(1));
}

TEST_F(EquipPanelTest, WithoutASkinItClosesAtOnce) {
  EXPECT_TRUE(PanelMgr::Open(PanelName::equipPanel));
  // The opening counts as successful although the panel is gone again before any frame has run;
  // home below it stays open.
  EXPECT_EQ(TraceLines("panel"),
            (std::vector<std::string>{"panel open equipPanel", "panel close equipPanel"}));
  EXPECT_EQ(Shown(), std::vector<std::string>{"mainPanel"});
}

TEST_F(EquipPanelTest, EquipLeavesEveryPanelForTheSkinPanelWithTheSkinSelected) {
  PanelMgr::Open(PanelName::equipPanel, {uint32_t{3}});
  Click(Panel<EquipPanel>(), "box/equip");
  EXPECT_EQ(LastEffect(), "anniu");
  EXPECT_EQ(paneltest::gProbes, std::vector<std::string>{"skinPanel open [3]"});
  EXPECT_EQ(Shown(), std::vector<std::string>{"skinPanel"});
  // Panels close in the order they were shown, home before the notice, and the skin panel opens
  // after both are gone. It receives the notice's skin, 3, as its argument.
  EXPECT_EQ(TraceLines("panel"),
            (std::vector<std::string>{"panel open equipPanel", "panel close mainPanel",
                                      "panel close equipPanel", "panel open skinPanel"}));
}
