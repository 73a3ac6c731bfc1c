// The table of piece kinds as its three readers see it: the stage tools read the same kinds
// as the loader, a stage the tools make with a piece of every kind loads with every piece
// set up on its node, and the run stamp's piece files all exist.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <typeindex>

#include "engine/resources/ComponentRegistry.h"
#include "game/runs/RunStamp.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/StageStub.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Runs a command and returns all it prints. Standard error is merged in, so a tool's error message
// ends up in the compared text and shows in the failure. fgets takes at most 511 characters at a
// time and longer lines are joined again by the appending. The exit status is not looked at.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The start of a command line, to which callers add their options. The quotes keep a path with
// spaces in one piece.
std::string Generator() {
  return "python3 '" +
         (testsupport::AssetsDir().parent_path() / "tools/stages/generate.py").string() + "'";
}

// A pointer to member has no printable name, so it is compared with each known root. A kind that
// uses another root of StageStub needs a line here, or its row reads "?".
const char* RootName(engine::Ref<engine::Node> StageStub::*root) {
  if (root == &StageStub::_hookRoot) return "_hookRoot";
  if (root == &StageStub::_boardRoot) return "_boardRoot";
  if (root == &StageStub::_tunnelRoot) return "_tunnelRoot";
  if (root == &StageStub::_buddyRoot) return "_buddyRoot";
  if (root == &StageStub::_pieceRoot) return "_pieceRoot";
  return "?";
}

// Looks the type name up in the component registry and compares exact dynamic types: a component
// of a derived class does not count, and an unregistered name gives false.
bool Carries(const Node* node, const char* type) {
  const auto* info = ComponentRegistry::Find(type);
  if (!info) return false;
  for (const auto& c : node->components())
    if (std::type_index(typeid(*c)) == info->type) return true;
  return false;
}

}  // namespace

// Builds one row per kind in table order and compares the whole output as text, so order, single
// spaces and the final newline all have to match what the tool prints.
TEST(PieceKinds, StageToolsReadTheLoadersTable) {
  std::ostringstream expected;
  for (const PieceKind& kind : PieceKinds())
    expected << kind.name << ' ' << kind.type << ' ' << RootName(kind.root) << ' '
             << (kind.join == PieceJoin::every ? "every" : "carried") << ' ' << kind.templates
             << '\n';
  EXPECT_EQ(Shell(Generator() + " --kinds"), expected.str());
}

TEST(PieceKinds, RunStampListsFilesThatExist) {
  const auto files = RunStamp::PieceFiles();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    std::string error;
    EXPECT_TRUE(Resources::Resolve(file, &error)) << file << ": " << error;
  }
}

class PieceKindsTest : public StageTest {
 protected:
  OverlayAssets _assets;
};

TEST_F(PieceKindsTest, EveryKindJoinsTheStageTheToolsMake) {
  const auto file = MakeTempDir("every-piece") / "stage.json";
  // The sampler writes its stage to the file and must print nothing; a warning alone fails the
  // test.
  ASSERT_EQ(Shell(Generator() + " --sampler '" + file.string() + "'"), "");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove_all(file.parent_path());
  // The generated stage goes in as number 905 before the play field starts, since startStage makes
  // Start load that number.
  _assets.Write("stages/stage905.json", text.str());
  UseSettings(R"({"startStage": 905, "gravity": [0, 0]})");
  PlayField field;
  field.Start();
  Node* stage = field.root->Find("content/stageRoot")->GetChild(0);
  ASSERT_TRUE(stage) << "the stage of every piece did not load";
  const StageStub* stub = stage->GetComponent<StageStub>();
  ASSERT_TRUE(stub);
  for (const PieceKind& kind : PieceKinds()) {
    SCOPED_TRACE(kind.name);
    // kind.root says which of the stub's roots the kind belongs under; applied to this stub it
    // gives the actual node.
    const Node* root = (stub->*kind.root).get();
    ASSERT_TRUE(root);
    int found = 0;
    // Each match adds 1. Only direct children of the root are looked at, and one root may hold
    // pieces of several kinds.
    for (const auto& child : root->children()) found += Carries(child.get(), kind.type);
    EXPECT_GE(found, 1) << "no " << kind.type << " under " << RootName(kind.root);
  }
}
