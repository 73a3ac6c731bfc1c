// The stage select, skin and rank templates laid out on real screens, from the desktop window
// to 9:21, in both languages, with the longest figures they show: everything inside the
// screen (rows inside their list), every button big enough to hit, every text inside its box.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/DBKey.h"
#include "game/core/DataBase.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/ui/RankList.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinPanel.h"
#include "game/ui/StarPanel.h"
#include "tests/game/ui/LayoutScreens.h"
#include "tests/game/ui/SelectPanelTestSupport.h"

using namespace game;

namespace {

class SelectPanelLayoutTest : public paneltest::PanelFixture,
                              public testing::WithParamInterface<paneltest::LayoutParam> {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Lang::defaultLang(std::get<1>(GetParam()));
    Screen(std::get<0>(GetParam()).pixels);
    // Two pages of skins, one of each requirement with large amounts; 29 rivals.
    std::string skins = R"([{"id":1})";
    for (int id = 2; id <= 24; ++id)
      skins += fmt::format(R"(,{{"id":{},"{}":{}}})", id,
                           id % 3 == 0   ? "requireLv"
                           : id % 3 == 1 ? "requireStar"
                                         : "requireLoginDay",
                           id * 10);
    std::string ranks = "[";
    for (int i = 0; i < 29; ++i)
      ranks += fmt::format(R"({}{{"head":{},"star":{}}})", i ? "," : "", i % 12 + 1, 30 - i);
    // Thirty stages, so that the level requirements (up to 120) can be reached in a store.
    Boot(skins + "]", ranks + "]", 30);
    // The longest figures: stage 10, 28 of 90 stars, 100 play days.
    Game::stage(10);
    for (uint32_t stage = 1; stage <= 10; ++stage)
      Game::SetStageStar(stage, stage == 2 || stage == 10 ? 2 : 3);
    DataBase::SetInt(DBKey::loginDay, 100);
  }
  void TearDown() override {
    Lang::defaultLang(LangName::eng);
    PanelFixture::TearDown();
  }

  // Checks every drawn element under `root`, laid out and popped in (a fifth of a second).
  void Check(engine::Node* root, const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 12; ++i) engine::Loop::Step(1.0f / 60.0f);
    auto* canvas = engine::Canvas::Of(root)->node()->GetComponent<engine::RectTransform>();
    const auto screen = canvas->GetWorldCorners();
    const glm::vec2 lo(screen[0]), hi(screen[2]);
    const float unit = (hi.x - lo.x) / canvas->size().x;  // world units per canvas unit
    const float slack = 1.5f * unit;
    std::vector<engine::RectTransform*> rects;
    root->GetComponentsInChildren<engine::RectTransform>(rects);
    for (engine::RectTransform* rect : rects) {
      engine::Node* n = rect->node();
      if (!n->GetComponent<engine::Graphic>()) continue;
      const std::string path = n->parent() ? n->parent()->name() + "/" + n->name() : n->name();
      // Rows are clipped by their list: they must sit inside it across, and in the screen.
      const auto corners = rect->GetWorldCorners();
      engine::Node* list = n->parent();
      while (list && !list->GetComponent<engine::ScrollList>()) list = list->parent();
      const auto box =
          list ? list->GetComponent<engine::RectTransform>()->GetWorldCorners() : screen;
      for (const glm::vec3& c : corners) {
        EXPECT_TRUE(c.x >= box[0].x - slack && c.x <= box[2].x + slack)
            << path << " leaves its box across";
        if (!list) {
          EXPECT_TRUE(c.y >= lo.y - slack && c.y <= hi.y + slack) << path << " leaves the screen";
        }
      }
      const glm::vec2 size = glm::vec2(corners[2] - corners[0]) / unit;
      if (n->GetComponent<engine::Button>()) {
        EXPECT_GE(size.x, 100.0f) << path;
        EXPECT_GE(size.y, 100.0f) << path;
      }
      if (auto* text = n->GetComponent<engine::Text>(); text && !text->text().empty()) {
        EXPECT_LE(text->preferredWidth(), rect->size().x + 1.0f) << path << ": " << text->text();
      }
    }
  }
};

}  // namespace

TEST_P(SelectPanelLayoutTest, PanelsFitTheScreenAndTheirTexts) {
  VideoAvailable(true);
  StarPanel* star = Open<StarPanel>(PanelName::starPanel);
  ASSERT_TRUE(star);
  Check(star->node(), "stage select");
  Click(star->node()->Find("scroll")->GetComponent<engine::ScrollList>()->RowNode(1), "bg");
  ASSERT_TRUE(ActiveAt(star->node(), "choose"));
  Check(star->node(), "chooser");
  Close(star);
  // The longest chapter name heads stage 21.
  Game::stage(25);
  star = Open<StarPanel>(PanelName::starPanel);
  ASSERT_TRUE(ActiveAt(
      star->node()->Find("scroll")->GetComponent<engine::ScrollList>()->RowNode(20), "chapter"));
  Check(star->node(), "chapter heading");
  Close(star);
  Game::stage(10);

  // A star, a login day and a stage requirement; the last on the second page.
  for (uint32_t skin : {4u, 12u, 3u, 23u}) {
    SkinPanel* panel = Open<SkinPanel>(PanelName::skinPanel, {skin});
    ASSERT_TRUE(panel);
    ASSERT_TRUE(ActiveAt(panel->node(), "body/tip"));
    Check(panel->node(), fmt::format("skin {}", skin).c_str());
    Close(panel);
  }
  Game::maxStage(30);  // skin 3 unlockable: the video button instead of the badge
  SkinPanel* panel = Open<SkinPanel>(PanelName::skinPanel, {3u});
  ASSERT_TRUE(ActiveAt(panel->node(), "body/ad"));
  Check(panel->node(), "skin video");
  Close(panel);

  RankList* rank = Open<RankList>(PanelName::rankList);
  ASSERT_TRUE(rank);
  auto* list = rank->node()->Find("scroll")->GetComponent<engine::ScrollList>();
  list->scrollPosition(list->maxScroll());
  Check(rank->node(), "rank list");
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectPanelLayoutTest, paneltest::LayoutScreens(),
                         paneltest::LayoutScreenName);
