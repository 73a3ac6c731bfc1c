#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ScrollList.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/ui/RankList.h"
#include "tests/game/ui/SelectPanelTestSupport.h"

using namespace game;
using paneltest::PanelFixture;
using Lines = std::vector<std::string>;

namespace {

class RankListTest : public PanelFixture {
 protected:
  void TearDown() override {
    Lang::defaultLang(LangName::eng);
    PanelFixture::TearDown();
  }
  // A star total of `total` (up to 29): full stages, then the rest on the furthest stage.
  static void Total(uint32_t total) {
    const uint32_t full = total / 3;
    Game::stage(full + 1);
    for (uint32_t stage = 1; stage <= full; ++stage) Game::SetStageStar(stage, 3);
    if (total % 3) Game::SetStageStar(full + 1, total % 3);
    ASSERT_EQ(Game::totalStar(), total);
  }
  // Rivals with these star counts, heads 1 to 4 in turn.
  static std::string Ranks(const std::vector<uint32_t>& stars) {
    std::string out = "[";
    for (size_t i = 0; i < stars.size(); ++i)
      out += fmt::format("{}{{\"head\":{},\"star\":{}}}", i ? "," : "", i % 4 + 1, stars[i]);
    return out + "]";
  }
  RankList* OpenPanel() {
    RankList* panel = Open<RankList>(PanelName::rankList);
    ClearTrace();
    return panel;
  }
  static engine::ScrollList* List(RankList* panel) {
    return panel->node()->Find("scroll")->GetComponent<engine::ScrollList>();
  }
  // The rank texts of the rows in view, top to bottom.
  static Lines RowRanks(RankList* panel) {
    Lines out;
    for (const auto& row : List(panel)->rows()) out.push_back(TextAt(row.node.get(), "bg/rank"));
    return out;
  }
};

}  // namespace

// The player takes the place of the first rival with no more stars; every rival from there
// on shows one place lower.
TEST_F(RankListTest, ThePlayerIsPlacedAmongTheRivalsByStars) {
  struct Case {
    const char* what;
    uint32_t total;
    std::vector<uint32_t> rivals;
    const char* me;
    Lines rows;
  };
  const Case cases[] = {
      {"more than all", 6, {5, 3, 1}, "NO: 1", {"NO: 2", "NO: 3", "NO: 4"}},
      {"fewer than all", 0, {5, 3, 1}, "NO: 4", {"NO: 1", "NO: 2", "NO: 3"}},
      {"a tie goes to the player", 3, {5, 3, 1}, "NO: 2", {"NO: 1", "NO: 3", "NO: 4"}},
      {"ties with two rivals", 3, {3, 3, 1}, "NO: 1", {"NO: 2", "NO: 3", "NO: 4"}},
      {"an empty table", 4, {}, "NO: 1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Boot(paneltest::kSkins, Ranks(c.rivals));
    Total(c.total);
    Game::curSkin(3);
    RankList* panel = OpenPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Music(), "ui");
    EXPECT_EQ(List(panel)->totalCount(), static_cast<int>(c.rivals.size()));
    EXPECT_EQ(RowRanks(panel), c.rows);
    for (const auto& row : List(panel)->rows()) {
      const uint32_t rival = c.rivals.at(row.index);
      EXPECT_EQ(TextAt(row.node.get(), "bg/score"), std::to_string(rival));
      EXPECT_EQ(SpriteAt(row.node.get(), "bg/head"),
                Sprite(fmt::format("ui/skinPanel/{}-head", row.index % 4 + 1)));
    }
    // The player's own row: the worn skin's head and the star total.
    engine::Node* me = panel->node()->Find("me");
    EXPECT_EQ(TextAt(me, "bg/rank"), c.me);
    EXPECT_EQ(TextAt(me, "bg/score"), std::to_string(c.total));
    EXPECT_EQ(SpriteAt(me, "bg/head"), Sprite("ui/skinPanel/3-head"));
    EXPECT_EQ(SpriteAt(me, "bg"), Sprite("ui/rankList/row-me"));
  }
}

TEST_F(RankListTest, RowBackgroundsRepeatInTurnFromRankOne) {
  Boot(paneltest::kSkins, Ranks({9, 8, 7, 6, 5, 4, 3}));
  Total(1);
  RankList* panel = OpenPanel();
  ASSERT_EQ(List(panel)->rows().size(), 7u);
  for (const auto& row : List(panel)->rows()) {
    const int rank = row.index + 1;
    EXPECT_EQ(SpriteAt(row.node.get(), "bg"),
              Sprite(fmt::format("ui/rankList/row-{}", (rank - 1) % 3 + 1)))
        << rank;
  }
}

// Rows scrolled into view are refilled for their new index, ranks running on unbroken.
TEST_F(RankListTest, RowsRecycledWhileScrollingShowTheirNewRivals) {
  std::vector<uint32_t> rivals;
  for (uint32_t star = 40; star > 0; --star) rivals.push_back(star);
  Boot(paneltest::kSkins, Ranks(rivals));
  Total(20);  // ties with the rival at index 20
  RankList* panel = OpenPanel();
  engine::ScrollList* list = List(panel);
  const size_t inView = list->rows().size();
  ASSERT_LT(inView, rivals.size());
  EXPECT_EQ(TextAt(panel->node()->Find("me"), "bg/rank"), "NO: 21");

  list->scrollPosition(list->maxScroll());
  EXPECT_LE(list->rows().size(), inView + 1);  // the same few nodes, refilled
  const auto& last = list->rows().back();
  EXPECT_EQ(last.index, 39);
  EXPECT_EQ(TextAt(last.node.get(), "bg/rank"), "NO: 41");
  EXPECT_EQ(TextAt(last.node.get(), "bg/score"), "1");

  // Around the player: the rival above keeps its place, the tied one below moves down one.
  for (int idx : {19, 20}) {
    list->scrollPosition(static_cast<float>(idx) * (list->rowHeight() + list->spacing()));
    ASSERT_TRUE(list->RowNode(idx)) << idx;
    EXPECT_EQ(TextAt(list->RowNode(idx), "bg/rank"), idx == 19 ? "NO: 20" : "NO: 22");
  }
}

TEST_F(RankListTest, TheCloseButtonGoesBackHome) {
  Boot(paneltest::kSkins, Ranks({3}));
  RankList* panel = OpenPanel();
  Click(panel->node(), "top/close");
  EXPECT_EQ(Effect(), "anniu");
  EXPECT_EQ(PanelTrace(), (Lines{"panel close rankList", "panel open mainPanel"}));
}

// The rank reads in the player's language, from the string table.
TEST_F(RankListTest, RanksReadInThePlayersLanguage) {
  const std::pair<LangName, const char*> cases[] = {{LangName::eng, "NO: 2"},
                                                    {LangName::cn, "第2名"}};
  for (const auto& [lang, expected] : cases) {
    SCOPED_TRACE(engine::EnumName(lang));
    Restart();
    Lang::defaultLang(lang);
    Boot(paneltest::kSkins, Ranks({9}));
    RankList* panel = OpenPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(TextAt(panel->node()->Find("me"), "bg/rank"), expected);
  }
}
