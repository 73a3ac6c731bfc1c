#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "tests/engine/input/SdlTestEvents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

// Fills each row with its index and binds the row's button to that index.
class Source : public Component, public ScrollDataSource {
 public:
  std::vector<int> provided;
  std::vector<int> clicked;
  void ProvideData(Node* row, int index) override {
    provided.push_back(index);
    row->name("row " + std::to_string(index));
    row->GetComponent<Button>()->onClick = {[this, index] { clicked.push_back(index); }};
  }
};

// Rows 100 high with a button over the whole row.
constexpr const char* kRow = R"({"name": "row", "components": [
  {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 100]},
  {"type": "Image"}, {"type": "Button"}]})";

// A 600 x 500 list centred on the design screen: its top edge at y 925, its bottom at 425, so
// five rows fill it.
class ScrollListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("list", canvas->node(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 500}, {0, 0}});
    list = rect->node()->AddComponent<ScrollList>();
    list->rowTemplate(std::make_shared<Template>("test/row", Json::parse(kRow)));
    source = rect->node()->AddComponent<Source>();
    list->dataSource(source);
    list->totalCount(100);
    list->Refill();
  }

  // Rows that exist as active nodes.
  int LiveRows() const {
    int live = 0;
    for (const auto& child : list->content()->children()) live += child->activeSelf() ? 1 : 0;
    return live;
  }
  float RowTop(int index) const {
    return list->RowNode(index)->GetComponent<RectTransform>()->GetWorldCorners()[1].y;
  }

  ScrollList* list = nullptr;
  Source* source = nullptr;
};

TEST_F(ScrollListTest, OnlyTheRowsInViewExistAndRowsAreReused) {
  EXPECT_EQ(source->provided, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list->content()->childCount(), 5u);
  EXPECT_FLOAT_EQ(RowTop(0), 925.0f);
  EXPECT_FLOAT_EQ(RowTop(4), 525.0f);

  source->provided.clear();
  list->scrollPosition(50);  // half a row scrolled: row 5 peeks in at the bottom
  EXPECT_EQ(source->provided, (std::vector<int>{5}));
  EXPECT_EQ(LiveRows(), 6);
  EXPECT_FLOAT_EQ(RowTop(0), 975.0f);

  source->provided.clear();
  list->scrollPosition(1000);
  EXPECT_EQ(source->provided, (std::vector<int>{10, 11, 12, 13, 14}));
  EXPECT_FLOAT_EQ(RowTop(10), 925.0f);
  EXPECT_EQ(list->content()->childCount(), 6u);  // no more nodes than were ever in view
  EXPECT_EQ(LiveRows(), 5);

  list->scrollPosition(1e6f);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 100 * 100 - 500);
  EXPECT_FLOAT_EQ(RowTop(99), 525.0f);
  EXPECT_EQ(list->content()->childCount(), 6u);
}

TEST_F(ScrollListTest, DraggingScrollsAndFillsTheRowsComingIntoView) {
  source->provided.clear();
  // Press on row 2, drag up 300 pixels in six steps, hold still a frame, let go.
  Script(
      "1 down 375 675\n2 move 375 725\n3 move 375 775\n4 move 375 825\n5 move 375 875\n"
      "6 move 375 925\n7 move 375 975\n9 up\n");
  Step(7);
  EXPECT_TRUE(Input::pointerCapturedByUi());
  EXPECT_TRUE(list->dragging());
  EXPECT_FLOAT_EQ(list->scrollPosition(), 300.0f);
  EXPECT_EQ(source->provided, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(LiveRows(), 5);
  Step(2);
  EXPECT_TRUE(source->clicked.empty());  // a drag is no click on the row it began on
  EXPECT_FALSE(list->dragging());
  EXPECT_GT(list->velocity(), 0.0f);
}

TEST_F(ScrollListTest, ALetGoDragGlidesSlowerAndSlowerThenStops) {
  Script("1 down 375 475\n2 move 375 535\n3 move 375 595\n4 move 375 655\n5 up\n");
  Step(5);
  float speed = list->velocity();
  float at = list->scrollPosition();
  ASSERT_GT(speed, 0.0f);
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    EXPECT_LT(list->velocity(), speed);
    EXPECT_GT(list->scrollPosition(), at);
    // Unscaled time: an exact decay of 0.135 per second.
    EXPECT_NEAR(list->velocity(), speed * std::pow(0.135f, 1.0f / 60.0f), 0.01f);
    speed = list->velocity();
    at = list->scrollPosition();
  }
  Step(600);
  EXPECT_EQ(list->velocity(), 0.0f);
  const float rest = list->scrollPosition();
  Step(10);
  EXPECT_EQ(list->scrollPosition(), rest);

  // Flung at the end, it stops there.
  list->scrollPosition(list->maxScroll() - 5);
  Script("700 down 375 475\n701 move 375 535\n702 move 375 595\n703 up\n");
  Step(100);
  EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScroll());
  EXPECT_EQ(list->velocity(), 0.0f);
}

TEST_F(ScrollListTest, RefillStartsAgainFromTheFirstRow) {
  list->scrollPosition(2000);
  source->provided.clear();
  list->Refill();
  EXPECT_EQ(list->scrollPosition(), 0.0f);
  EXPECT_EQ(source->provided, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(RowTop(0), 925.0f);

  source->provided.clear();
  list->totalCount(3);
  list->Refill();
  EXPECT_EQ(source->provided, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(LiveRows(), 3);
  EXPECT_EQ(list->maxScroll(), 0.0f);
  list->totalCount(0);
  list->Refill();
  EXPECT_EQ(LiveRows(), 0);
}

TEST_F(ScrollListTest, RowsOutsideTheListAreNeitherPressedNorDrawnOver) {
  list->scrollPosition(50);
  // Row 5 spans y 375..475, half of it below the list's bottom edge at 425.
  Script("1 down 375 400\n2 up\n4 down 375 450\n5 up\n7 down 375 900\n8 up\n");
  Step(3);
  EXPECT_TRUE(source->clicked.empty());
  EXPECT_FALSE(Input::pointerCapturedByUi());
  Step(3);
  EXPECT_EQ(source->clicked, (std::vector<int>{5}));
  Step(3);
  EXPECT_EQ(source->clicked, (std::vector<int>{5, 0}));
}

// The wheel scrolls the list under the mouse a row a notch, and no list elsewhere.
TEST_F(ScrollListTest, TheMouseWheelOverTheListScrollsItARowANotch) {
  testing_input::InitSdl();
  auto wheel = [](int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
  };
  struct Case {
    const char* what;
    int mouseY;  // SDL's, from the top of the 1350-pixel screen
    int notches;
    float scrolled;
  };
  const Case cases[] = {
      {"towards the user: down the list", 675, -2, 200},
      {"away from the user: back up", 675, 1, 100},
      {"up past the first row: stops at the top", 675, 4, 0},
      {"over the top of the screen, outside the list: nothing", 100, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_input::PushAndPump({testing_input::MouseMotion(375, c.mouseY), wheel(c.notches)});
    Step();
    EXPECT_FLOAT_EQ(list->scrollPosition(), c.scrolled);
    Step();
    EXPECT_FLOAT_EQ(list->scrollPosition(), c.scrolled) << "a notch counts once, with no glide";
  }
  EXPECT_TRUE(source->clicked.empty());
}

}  // namespace
}  // namespace engine::test
