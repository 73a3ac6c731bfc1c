#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Messages.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

// What the game's own pointer handling sees: presses the UI did not take.
class GamePointer : public Component {
 public:
  int presses = 0;
  void Update() override {
    if (Input::GetMouseButtonDown(0) && !Input::pointerCapturedByUi()) ++presses;
  }
};

// A panel answering its buttons' messages by name.
class Panel : public Component {
 public:
  int starts = 0;
  void OnClickStart() { ++starts; }
};

// On the 750 x 1350 design screen (canvas units are pixels): a game pointer and a button of
// 200 x 100 centred at (375, 675).
class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Messages::Register<Panel>("OnClickStart", &Panel::OnClickStart);
    game = Node::Create("game")->AddComponent<GamePointer>();
    canvas = MakeCanvas();
    button = MakeButton("button", canvas->node(), {375, 675});
  }

  Button* MakeButton(const char* name, Node* parent, glm::vec2 centre, int* clicks = nullptr) {
    RectTransform* rect =
        MakeRect(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, centre});
    rect->node()->AddComponent<Image>();
    auto* b = rect->node()->AddComponent<Button>();
    b->onClick.push_back([this, clicks] { ++(clicks ? *clicks : this->clicks); });
    return b;
  }

  GamePointer* game = nullptr;
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOnIt) {
  struct Case {
    const char* name;
    const char* script;
    int clicks;
  };
  const Case cases[] = {
      {"press and release inside", "1 down 375 675\n3 up\n", 1},
      {"release outside", "1 down 375 675\n2 move 375 900\n3 up\n", 0},
      {"leave and come back", "1 down 375 675\n2 move 600 675\n3 move 380 680\n4 up\n", 1},
      {"press outside, release inside", "1 down 375 900\n2 move 375 675\n3 up\n", 0},
      {"edge inside", "1 down 276 626\n2 up\n", 1},
      {"just past the edge", "1 down 476 675\n2 up\n", 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    SetUp();
    Script(c.script);
    Step(6);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(ButtonTest, APressOnAButtonNeverReachesTheGame) {
  Script("1 down 375 675\n2 up\n4 down 50 50\n5 up\n");
  Step();
  EXPECT_TRUE(Input::pointerCapturedByUi());
  EXPECT_TRUE(button->pressed());
  Step(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game->presses, 0);
  Step(2);  // a press on nothing of the UI is the game's
  EXPECT_FALSE(Input::pointerCapturedByUi());
  EXPECT_EQ(game->presses, 1);
}

// A button that would do nothing is no reason to swallow a press: the game gets it, as it
// gets one beside the button.
TEST_F(ButtonTest, AButtonWithNoActionLeavesThePressToTheGame) {
  struct Case {
    const char* name;
    void (*make)(Button*);
  };
  const Case cases[] = {
      {"not interactable", [](Button* b) { b->interactable(false); }},
      {"no handler, no message", [](Button* b) { b->onClick.clear(); }},
      {"only an empty handler", [](Button* b) { b->onClick = {std::function<void()>{}}; }},
  };
  for (const Case& c : cases) {
    clicks = 0;
    SetUp();
    c.make(button);
    Script("1 down 375 675\n3 up\n");
    Step();
    EXPECT_FALSE(Input::pointerCapturedByUi()) << c.name;
    EXPECT_FALSE(button->pressed()) << c.name;
    Step(3);
    EXPECT_EQ(clicks, 0) << c.name;
    EXPECT_EQ(game->presses, 1) << c.name;
  }
}

TEST_F(ButtonTest, NotInteractableIsGreyUntilInteractableAgain) {
  button->interactable(false);
  Image* image = button->node()->GetComponent<Image>();
  EXPECT_EQ(image->drawnColor(), button->disabledColor());
  button->interactable(true);
  EXPECT_EQ(image->drawnColor(), button->normalColor());
  // A message alone is an action: the press is the UI's.
  button->onClick.clear();
  button->onClickMessage("OnClickStart");
  Script("1 down 375 675\n3 up\n");
  Step(4);
  EXPECT_EQ(game->presses, 0);
}

TEST_F(ButtonTest, TheTopmostElementUnderThePointerDecides) {
  int upper = 0;
  // Overlaps the first button's right half; a later sibling draws, and so is hit, on top.
  MakeButton("upper", canvas->node(), {475, 675}, &upper);
  // A plain image over the first button's left part hides that part from the pointer, and
  // the game gets the press.
  MakeRect("cover", canvas->node(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {300, 675}})
      ->node()
      ->AddComponent<Image>();
  Script("1 down 420 675\n2 up\n4 down 300 675\n5 up\n7 down 340 675\n8 up\n");
  Step(3);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(clicks, 0);
  Step(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(game->presses, 1);
  Step(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(upper, 1);
}

TEST_F(ButtonTest, OverlayCanvasesAreAboveCameraCanvasesAndHiddenButtonsTakeNothing) {
  Node* eye = Node::Create("camera");
  eye->position({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  camera->orthographicSize(6.75f);
  Canvas* viewed = MakeCanvas(0.0f, "viewed");
  viewed->renderMode(CanvasRenderMode::camera);
  viewed->worldCamera(camera);
  viewed->sortingOrder(100);  // orders count among camera canvases only
  int below = 0;
  MakeButton("below", viewed->node(), {375, 675}, &below);
  Script("1 down 375 675\n2 up\n4 down 375 675\n5 up\n");
  Step(3);
  EXPECT_EQ(clicks, 1);  // the overlay canvas's button
  EXPECT_EQ(below, 0);
  button->node()->SetActive(false);
  Step(3);
  EXPECT_EQ(below, 1);
}

TEST_F(ButtonTest, ClickCallsHandlersThenTheMessageOfTheNearestAnsweringNode) {
  Panel* panel = canvas->node()->AddComponent<Panel>();
  RectTransform* group =
      MakeRect("group", canvas->node(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  button->node()->SetParent(group->node(), false);
  button->onClickMessage("OnClickStart");
  std::vector<std::string> calls;
  button->onClick = {[&] { calls.push_back("first"); },
                     [&] {
                       calls.push_back("second");
                       Object::Destroy(button->node());
                     },
                     [&] { calls.push_back("third"); }};
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(panel->starts, 0);  // a destroyed button sends nothing more

  Button* other = MakeButton("other", group->node(), {100, 100});
  other->onClickMessage("OnClickStart");
  other->Click();
  EXPECT_EQ(panel->starts, 1);
  Panel* target = Node::Create("target")->AddComponent<Panel>();
  other->onClickTarget(target->node());
  other->Click();
  EXPECT_EQ(target->starts, 1);
  EXPECT_EQ(panel->starts, 1);
}

}  // namespace
}  // namespace engine::test
