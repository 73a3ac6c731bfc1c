/*
 * Checks which component methods a message sent by name reaches, and with which arguments. The
 * small components here append each call they receive to one shared list, so a test can compare
 * the order of calls as well as the count SendMessage returns. The fixture resets the scene,
 * empties that list and registers the methods before each test, since nothing answers a name until
 * it is registered for a class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Messages.h"

namespace engine::test {
namespace {

// The static list outlives a single test, so SetUp has to clear it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Owner : public Component {};

class Row : public Component {
 public:
  Owner* owner = nullptr;
  void Init(Owner* o) {
    owner = o;
    Calls().push_back("Row.Init");
  }
  void ScrollCellIndex(int index) {
    Calls().push_back("Row.ScrollCellIndex " + std::to_string(index));
  }
};

class Badge : public Component {
 public:
  virtual ~Badge() = default;
  // Row takes its index as int, this class as unsigned and GoldBadge as float, so a single {7} has
  // to fit all three.
  void ScrollCellIndex(unsigned index) { Calls().push_back("Badge " + std::to_string(index)); }
  void Show(const std::string& text, bool on) {
    Calls().push_back("Badge.Show " + text + (on ? " on" : " off"));
  }
};

class GoldBadge : public Badge {
 public:
  void GoldIndex(float index) {
    // Without the cast, std::to_string(7.0f) would log "7.000000" instead of "7".
    Calls().push_back("GoldBadge " + std::to_string(static_cast<int>(index)));
  }
};

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Calls().clear();
    Messages::Register<Row>("Init", &Row::Init);
    Messages::Register<Row>("ScrollCellIndex", &Row::ScrollCellIndex);
    Messages::Register<Badge>("ScrollCellIndex", &Badge::ScrollCellIndex);
    Messages::Register<Badge>("Show", &Badge::Show);
    // The message name need not match the method's: GoldIndex answers to "ScrollCellIndex".
    Messages::Register<GoldBadge>("ScrollCellIndex", &GoldBadge::GoldIndex);
  }
};

TEST_F(MessagesTest, EveryAnsweringComponentOfTheNodeIsCalledInOrder) {
  Node* node = Node::Create("row");
  Row* row = node->AddComponent<Row>();
  node->AddComponent<Owner>();  // answers nothing
  node->AddComponent<Badge>();
  node->AddComponent<GoldBadge>();  // its own registration wins over its base's
  Owner* owner = Node::Create("list")->AddComponent<Owner>();

  EXPECT_EQ(SendMessage(node, "Init", {owner}), 1);
  EXPECT_EQ(row->owner, owner);
  // Row, Badge and GoldBadge count once each; GoldBadge does not run Badge's method as well.
  EXPECT_EQ(SendMessage(node, "ScrollCellIndex", {7}), 3);
  EXPECT_EQ(SendMessage(node, "Show", {"new", true}), 2);  // GoldBadge answers as a Badge
  EXPECT_EQ(SendMessage(node, "NoSuchMethod"), 0);
  const std::vector<std::string> want{"Row.Init",    "Row.ScrollCellIndex 7", "Badge 7",
                                      "GoldBadge 7", "Badge.Show new on",     "Badge.Show new on"};
  EXPECT_EQ(Calls(), want);
  EXPECT_TRUE(Messages::Handles(node, "Show"));
  EXPECT_FALSE(Messages::Handles(node, "NoSuchMethod"));
}

TEST_F(MessagesTest, ArgumentsThatDoNotFitSkipOnlyThatComponent) {
  Node* node = Node::Create("row");
  node->AddComponent<Row>();
  node->AddComponent<Badge>();
  // Wrong type, no argument, then one too few: each returns 0 and logs nothing.
  EXPECT_EQ(SendMessage(node, "ScrollCellIndex", {"seven"}), 0);
  EXPECT_EQ(SendMessage(node, "ScrollCellIndex", {}), 0);
  EXPECT_EQ(SendMessage(node, "Show", {"x"}), 0);
  // A component of another class does not pass for the wanted one.
  Owner* notARow = node->AddComponent<Owner>();
  EXPECT_EQ(SendMessage(node, "Init", {notARow}), 1);  // Row::Init takes any Owner
  // Passed as a plain Component*, so only the object itself shows that it is no Owner.
  EXPECT_EQ(SendMessage(node, "Init", {static_cast<Component*>(node->GetComponent<Badge>())}), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Row.Init"}));
}

TEST_F(MessagesTest, DestroyedComponentsAndNodesAreNotCalled) {
  Node* node = Node::Create("row");
  Row* row = node->AddComponent<Row>();
  node->AddComponent<Badge>();
  Object::Destroy(node->GetComponent<Badge>());
  // Only Row is left to answer, with no frame run since the Destroy.
  EXPECT_EQ(SendMessage(node, "ScrollCellIndex", {1}), 1);
  // A destroyed owner arrives as null.
  Owner* owner = Node::Create("list")->AddComponent<Owner>();
  Object::Destroy(owner->node());
  // row->owner is null from the start, so the count of 1 is what proves Init ran.
  EXPECT_EQ(SendMessage(node, "Init", {owner}), 1);
  EXPECT_EQ(row->owner, nullptr);
  Object::Destroy(node);
  EXPECT_EQ(SendMessage(node, "ScrollCellIndex", {2}), 0);
  EXPECT_EQ(SendMessage(nullptr, "ScrollCellIndex", {2}), 0);
}

}  // namespace
}  // namespace engine::test
