// The panel manager's stacking rules on small recording panels (tests/data/game/ui): which of
// OnOpen, OnClose, OnGoBehind and OnGoFront run, with which arguments, in which order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelMgr.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/TestPaths.h"

using namespace game;

namespace {

// One journal for all recording panels, kept global because the panels are built from templates
// and a case has no place to hand them a sink. An entry is the panel's name, the call and its
// arguments, such as "mainPanel open [7,1]", so one list shows the order of calls across panels.
std::vector<std::string> gJournal;

std::string Args(const EvtArgs& args) {
  std::string out = "[";
  for (const EvtArg& a : args) {
    // The opening bracket alone has size 1, so the first value gets no comma.
    if (out.size() > 1) out += ",";
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // std::to_string takes no string, so the branch must be chosen at compile time. A bool
          // is promoted to int, which is why the arguments {7, true} read "[7,1]".
          if constexpr (std::is_same_v<V, std::string>)
            out += v;
          else
            out += std::to_string(v);
        },
        a);
  }
  return out + "]";
}

// Writes each call it receives into the journal; may open another panel from its OnOpen.
class RecordingPanel : public PanelBase {
 public:
  // Naming the field here lets a template set it; a panel whose template leaves it out keeps none
  // and opens nothing.
  static void Describe(engine::TypeBuilder<RecordingPanel>& t) {
    t.Field("_openOnOpen", &RecordingPanel::_openOnOpen);
  }
  void OnOpen(const EvtArgs& paras) override {
    Note("open " + Args(paras));
    // The panel's own "open" line is written before the nested call and "open done" after it
    // returns. Whatever stands between the two ran inside this OnOpen, not later.
    if (_openOnOpen != PanelName::none) {
      PanelMgr::Open(_openOnOpen, {});
      Note("open done");
    }
  }
  void OnClose(const EvtArgs& paras) override { Note("close " + Args(paras)); }
  void OnGoBehind() override { Note("behind"); }
  void OnGoFront() override { Note("front"); }

 private:
  void Note(const std::string& what) {
    gJournal.push_back(std::string(engine::EnumName(name())) + " " + what);
  }
  PanelName _openOnOpen = PanelName::none;
};

class PanelMgrTest : public testing::Test {
 protected:
  // The component type is registered before the scene loads, and the cache is emptied before the
  // root changes, so nothing loaded from another folder is reused. Journal and trace start last,
  // which keeps the setup out of what a case compares.
  void SetUp() override {
    engine::ComponentRegistry::Add<RecordingPanel>("RecordingPanel");
    engine::Scene::Reset();
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(testsupport::TestData("game/ui"));
    ASSERT_TRUE(engine::Template::LoadScene("scenes/panels"));
    gJournal.clear();
    engine::Trace::StartRecording();
  }
  void TearDown() override {
    engine::Trace::StopRecording();
    engine::Scene::Reset();
    engine::Resources::ClearCache();
    // Later suites in the same process expect the shipped assets again.
    engine::Resources::SetRoot(testsupport::AssetsDir());
  }

  // Looked up on each call, since every case loads its own scene and a kept pointer would outlive
  // it.
  static engine::Node* Root() { return engine::Scene::Current().FindActive("panels"); }
  // The panels under the root, bottom to top.
  static std::vector<std::string> Stack() {
    std::vector<std::string> names;
    // A child that is no longer alive is skipped, so a closed panel drops out even while its node
    // is still listed.
    for (const auto& child : Root()->children())
      if (child->alive()) names.push_back(child->name());
    return names;
  }
  static engine::Node* Find(const char* name) { return Root()->Find(name); }
  // The journal since the last look.
  static std::vector<std::string> Calls() {
    std::vector<std::string> out;
    // The swap leaves the journal empty. A bare Calls() in a case therefore throws away the lines
    // of its preparation.
    out.swap(gJournal);
    return out;
  }
  using Lines = std::vector<std::string>;
};

}  // namespace

TEST_F(PanelMgrTest, OpeningLoadsPlacesOnTopAndRunsOnOpenWithItsArguments) {
  // Shows that the design-time child exists before the first opening; without this the stack check
  // below could pass for nothing.
  ASSERT_NE(Find("designTime"), nullptr);
  EXPECT_TRUE(PanelMgr::Open(PanelName::mainPanel, {uint32_t{7}, true}));
  EXPECT_EQ(Calls(), (Lines{"mainPanel open [7,1]"}));
  EXPECT_EQ(Stack(), (Lines{"mainPanel"})) << "the design-time child was removed at first use";

  engine::Node* n = Find("mainPanel");
  auto* panel = n->GetComponent<PanelBase>();
  EXPECT_EQ(panel->name(), PanelName::mainPanel);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_TRUE(n->activeInHierarchy());
  EXPECT_EQ(n->localScale(), glm::vec3(1));
  EXPECT_EQ(n->localEulerAngles().z, 0.0f);
  auto* rect = n->GetComponent<engine::RectTransform>();
  // For a rect stretched over its parent, zero size delta and zero anchored position mean that it
  // fills the parent exactly.
  EXPECT_EQ(rect->sizeDelta(), glm::vec2(0));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0));
  EXPECT_EQ(boottest::TraceLines("panel"), (Lines{"panel open mainPanel"}));

  EXPECT_TRUE(PanelMgr::Open(PanelName::starPanel));
  // The old top hears OnGoBehind before the new panel's OnOpen runs. Omitted arguments arrive as
  // an empty list.
  EXPECT_EQ(Calls(), (Lines{"mainPanel behind", "starPanel open []"}));
  EXPECT_EQ(Stack(), (Lines{"mainPanel", "starPanel"}));
}

TEST_F(PanelMgrTest, ReopeningTheTopSendsTheOneBelowBehindAgainAndNothingElse) {
  PanelMgr::Open(PanelName::mainPanel);
  PanelMgr::Open(PanelName::starPanel);
  Calls();
  // Starts the trace afresh, otherwise the two openings above would still be in it and the empty
  // check at the end would fail.
  engine::Trace::StartRecording();
  EXPECT_TRUE(PanelMgr::Open(PanelName::starPanel, {uint32_t{3}}));
  EXPECT_EQ(Calls(), (Lines{"mainPanel behind"})) << "no second OnOpen, the arguments ignored";
  EXPECT_EQ(Stack(), (Lines{"mainPanel", "starPanel"}));
  EXPECT_TRUE(boottest::TraceLines("panel").empty());
}

TEST_F(PanelMgrTest, OpeningALowerPanelMovesItToTheTopWithoutOpeningItAgain) {
  PanelMgr::Open(PanelName::mainPanel);
  PanelMgr::Open(PanelName::starPanel);
  PanelMgr::Open(PanelName::equipPanel);
  // Kept to prove by address that the panel is moved, not rebuilt.
  engine::Node* main = Find("mainPanel");
  Calls();
  EXPECT_TRUE(PanelMgr::Open(PanelName::mainPanel));
  // Only the panel that was on top is told. starPanel in the middle hears nothing, and the raised
  // mainPanel gets neither OnOpen nor OnGoFront.
  EXPECT_EQ(Calls(), (Lines{"equipPanel behind"}));
  EXPECT_EQ(Stack(), (Lines{"starPanel", "equipPanel", "mainPanel"}));
  EXPECT_EQ(Find("mainPanel"), main) << "the same instance";

  // The old top is now a lower panel: closing the new top brings it to the front.
  PanelMgr::Close(PanelName::mainPanel);
  EXPECT_EQ(Calls(), (Lines{"mainPanel close []", "equipPanel front"}));
}

TEST_F(PanelMgrTest, ClosingRunsOnCloseDestroysAndAlwaysBringsTheTopToTheFront) {
  PanelMgr::Open(PanelName::mainPanel);
  PanelMgr::Open(PanelName::starPanel);
  engine::Node* main = Find("mainPanel");
  Calls();
  engine::Trace::StartRecording();
  PanelMgr::Close(PanelName::mainPanel, {uint32_t{2}});
  // OnClose comes first, with the arguments given to Close; only then is the top told.
  EXPECT_EQ(Calls(), (Lines{"mainPanel close [2]", "starPanel front"}))
      << "the top hears OnGoFront although it was in front already";
  // No frame is stepped after the closing, so the node must count as dead at once.
  EXPECT_FALSE(main->alive());
  EXPECT_EQ(Stack(), (Lines{"starPanel"}));
  EXPECT_EQ(boottest::TraceLines("panel"), (Lines{"panel close mainPanel"}));

  // The only panel: nobody is left to come to the front.
  PanelMgr::Close(PanelName::starPanel);
  EXPECT_EQ(Calls(), (Lines{"starPanel close []"}));
  EXPECT_TRUE(Stack().empty());

  // Neither loaded nor shown: nothing at all happens.
  PanelMgr::Open(PanelName::mainPanel);
  Calls();
  // With mainPanel on top, closing an absent panel must not send it OnGoFront either.
  PanelMgr::Close(PanelName::starPanel);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Stack(), (Lines{"mainPanel"}));
}

TEST_F(PanelMgrTest, CloseAllClosesInShownOrderAndAReopeningBuildsAFreshInstance) {
  PanelMgr::Open(PanelName::mainPanel, {true});
  PanelMgr::Open(PanelName::starPanel);
  PanelMgr::Open(PanelName::equipPanel);
  // The first openings ran main, star, equip; raising star gives main, equip, star. The two orders
  // differ, so the check below can tell shown order from opening order.
  PanelMgr::Open(PanelName::starPanel);  // shown order: main, equip, star
  engine::Node* main = Find("mainPanel");
  Calls();
  PanelMgr::CloseAll();
  // mainPanel was opened with {true}, yet closes with "[]": opening arguments are not handed on to
  // OnClose.
  EXPECT_EQ(Calls(), (Lines{"mainPanel close []", "equipPanel close []", "starPanel close []"}))
      << "empty arguments, no OnGoBehind or OnGoFront";
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(main->alive());

  // Nothing is remembered: closing again does nothing, opening builds anew.
  PanelMgr::Close(PanelName::mainPanel);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(PanelMgr::Open(PanelName::mainPanel, {uint32_t{1}}));
  EXPECT_EQ(Calls(), (Lines{"mainPanel open [1]"}));
  EXPECT_NE(Find("mainPanel"), nullptr);
  EXPECT_NE(Find("mainPanel"), main);
}

TEST_F(PanelMgrTest, APanelOpenedFromInsideOnOpenEndsOnTop) {
  // skinPanel opens equipPanel from its OnOpen.
  EXPECT_TRUE(PanelMgr::Open(PanelName::skinPanel));
  // skinPanel hears OnGoBehind while its own OnOpen is still running. It must therefore already be
  // in the stack when OnOpen is called, or equipPanel would not land above it.
  EXPECT_EQ(Calls(), (Lines{"skinPanel open []", "skinPanel behind", "equipPanel open []",
                            "skinPanel open done"}));
  EXPECT_EQ(Stack(), (Lines{"skinPanel", "equipPanel"}));
  PanelMgr::Close(PanelName::equipPanel);
  EXPECT_EQ(Calls(), (Lines{"equipPanel close []", "skinPanel front"}));
}

TEST_F(PanelMgrTest, APanelThatCannotBeLoadedChangesNothing) {
  PanelMgr::Open(PanelName::mainPanel);
  Calls();
  // Counted before the failing calls, so an instance left at the top level of the scene would show
  // as one root more.
  const size_t roots = engine::Scene::Current().roots().size();
  // A template without a panel component, and no template at all.
  EXPECT_FALSE(PanelMgr::Open(PanelName::rankList));
  EXPECT_FALSE(PanelMgr::Open(PanelName::balancePanel));
  EXPECT_FALSE(PanelMgr::Open(PanelName::none));
  PanelMgr::Close(PanelName::rankList);
  // One frame lets work put off to the end of a frame finish before the counts are compared.
  engine::Loop::Step(1 / 60.0f);
  EXPECT_TRUE(Calls().empty()) << "the top was not sent behind";
  EXPECT_EQ(Stack(), (Lines{"mainPanel"}));
  EXPECT_EQ(engine::Scene::Current().roots().size(), roots) << "no instance left behind";
}

TEST_F(PanelMgrTest, APanelDestroyedBehindTheManagersBackCountsAsAbsent) {
  PanelMgr::Open(PanelName::mainPanel);
  PanelMgr::Open(PanelName::starPanel);
  // Destroyed directly, not through Close, so the manager is not told.
  engine::Object::Destroy(Find("starPanel"));
  Calls();
  PanelMgr::Open(PanelName::equipPanel);
  // mainPanel, the highest panel still alive, is the one sent behind; the dead starPanel above it
  // is passed over.
  EXPECT_EQ(Calls(), (Lines{"mainPanel behind", "equipPanel open []"}));
  EXPECT_TRUE(PanelMgr::Open(PanelName::starPanel));
  EXPECT_EQ(Calls(), (Lines{"equipPanel behind", "starPanel open []"})) << "built anew";
}

TEST_F(PanelMgrTest, OnlyRealOpeningsAndClosingsReleaseUnusedResources) {
  PanelMgr::Open(PanelName::mainPanel);
  // Held by the cache alone.
  std::weak_ptr<engine::TextAsset> unused =
      engine::Resources::Load<engine::TextAsset>("prefab/starPanel");
  PanelMgr::Open(PanelName::mainPanel);  // open already
  // The pointer returned by Load was a temporary, so the weak pointer expires as soon as the cache
  // lets go. No panel opened in this case uses that template, so no panel can keep it alive.
  EXPECT_FALSE(unused.expired());
  PanelMgr::Open(PanelName::equipPanel);
  EXPECT_TRUE(unused.expired());

  // The opening above emptied the cache, so the asset is loaded again to test the closing by
  // itself.
  unused = engine::Resources::Load<engine::TextAsset>("prefab/starPanel");
  PanelMgr::Close(PanelName::equipPanel);
  EXPECT_TRUE(unused.expired());
}
