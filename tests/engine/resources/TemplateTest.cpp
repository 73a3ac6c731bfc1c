/*
 * Builds node trees from JSON templates and checks the resulting objects, the error text and the
 * order in which components wake. Short templates are written inline and go through Make. Cases
 * about nesting, overrides and scenes read asset files through Resources::Load or
 * Template::LoadScene. Failing input must give a null or false result, a message naming file and
 * place, and a scene as it was before the call. Probe components supply the evidence: their fields
 * show what was bound, Log() holds the lifecycle calls in order, and Probe::alive counts
 * instances.
 */
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/scene/Probe.h"

using namespace engine;
using probe::Log;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

class TemplateTest : public probe::Fresh {
 protected:
  // The made-up path tpl/t is what error messages report as "tpl/t.json", so the expected texts
  // below depend on it. The Template is a local that ends with this call, so the nodes returned
  // have to stand without it.
  static Node* Make(const char* json, std::string* error = nullptr, Node* parent = nullptr) {
    Template t("tpl/t", Json::parse(json));
    return t.Instantiate(parent, true, error);
  }
};

// World values come out of matrix and rotation arithmetic, so they are compared within 1e-4
// instead of exactly.
void ExpectNear(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(TemplateTest, ReadsEveryFieldKind) {
  std::string error;
  // Short forms are filled in: the single rotation number turns about z, the two-number scale [2,
  // 3] gets z = 1 and the two-number offset [1, 2] gets z = 0. The node paths say "kid" although
  // that child comes later in the JSON, so references can only be bound once the children exist.
  Node* n = Make(R"({"name": "n", "layer": 3, "rotation": 90, "scale": [2, 3],
    "components": [{"type": "Probe", "tag": "x", "count": -4, "speed": 2, "offset": [1, 2],
      "tint": "#ff000080", "mode": "run", "other": "kid", "peer": "kid", "target": "kid",
      "targets": ["", "kid"], "text": "text/hello"}],
    "children": [{"name": "kid", "components": [{"type": "Probe", "mode": "jump"}]}]})",
                 &error);
  ASSERT_TRUE(n) << error;
  auto* p = n->GetComponent<Probe>();
  Node* kid = n->Find("kid");
  EXPECT_EQ(n->layer(), 3);
  EXPECT_NEAR(n->localEulerAngles().z, 90, 1e-3f);
  EXPECT_EQ(n->localScale(), glm::vec3(2, 3, 1));
  EXPECT_EQ(p->tag, "x");
  EXPECT_EQ(p->count, -4);
  EXPECT_EQ(p->speed, 2);
  EXPECT_EQ(p->offset, glm::vec3(1, 2, 0));
  // The colour is read as red, green, blue, alpha in hex pairs: ff gives 255/255 = 1 and the last
  // pair, 80, gives 128/255.
  EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(p->mode, probe::Mode::run);
  EXPECT_EQ(kid->GetComponent<Probe>()->mode, probe::Mode::jump);
  EXPECT_EQ(p->other.get(), kid);
  // The same path "kid" gives the node for a node reference and that node's Probe for a component
  // reference; the type of the field decides.
  EXPECT_EQ(p->peer.get(), kid->GetComponent<Probe>());
  EXPECT_EQ(p->target().get(), kid);  // through a setter
  ASSERT_EQ(p->targets.size(), 2u);
  // An empty path means the node the template starts at, here n itself.
  EXPECT_EQ(p->targets[0].get(), n);
  EXPECT_EQ(p->targets[1].get(), kid);
  // This compares pointers, not text: the field must hold the very object the resource cache hands
  // out.
  EXPECT_EQ(p->text, Resources::Load<TextAsset>("text/hello"));
}

// One malformed template. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct Bad {
  const char* name;
  const char* json;
  std::vector<const char*> says;  // every piece must be in the message
};
// googletest finds this by its name and uses it to print the parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class TemplateErrors : public TemplateTest, public testing::WithParamInterface<Bad> {};

// Runs one Bad case under a live parent, so that anything left behind would show up as a child of
// it or as a second root.
TEST_P(TemplateErrors, NameFilePathAndWhatWasExpectedAndLeaveNothing) {
  Node* parent = Node::Create("parent");
  std::string error;
  EXPECT_EQ(Make(GetParam().json, &error, parent), nullptr);
  for (const char* piece : GetParam().says)
    EXPECT_NE(error.find(piece), std::string::npos) << error << "\n  lacks: " << piece;
  // The one root is the parent made above.
  EXPECT_EQ(Scene::Current().roots().size(), 1u);
  EXPECT_EQ(parent->childCount(), 0u);
  // Running a frame gives a leftover component the chance to wake, start or update, which the log
  // would then show. The front() in the message is evaluated only when the check fails, so an
  // empty log is never indexed.
  Frame();
  EXPECT_TRUE(Log().empty()) << Log().front();  // nothing half-built ever woke
  EXPECT_EQ(Probe::alive, 0);
}

// Places are written as JSON pointers counting from 0, so /components/1/type is the second
// component. An error inside a nested file names that file, not the outer one. Some inputs probe a
// limit: layer 4294967297 is 2^32 + 1 and would become a valid 1 if cut to 32 bits before the
// range check, and 1e308 fits a double but not a float. In the last case an inactive nested
// instance is switched on before a later sibling fails, and still nothing may have woken.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    testing::Values(
        Bad{"UnknownComponentType",
            R"({"components": [{"type": "Probe"}, {"type": "Nope"}]})",
            {"tpl/t.json: /components/1/type: ", "\"Nope\"",
             "expected a registered component type"}},
        Bad{"UnknownField",
            R"({"children": [{"components": [{"type": "Probe", "colour": 1}]}]})",
            {"tpl/t.json: /children/0/components/0/colour: ", "unknown field of Probe",
             "expected one of", "count", "tag"}},
        Bad{"WrongValueType",
            R"({"components": [{"type": "Probe", "count": "three"}]})",
            {"tpl/t.json: /components/0/count: ", "expected a whole number"}},
        Bad{"FractionForAWholeNumber",
            R"({"components": [{"type": "Probe", "count": 1.5}]})",
            {"/components/0/count: ", "expected a whole number"}},
        Bad{"UnknownEnumMember",
            R"({"components": [{"type": "Probe", "mode": "fly"}]})",
            {"/components/0/mode: ", "expected one of: idle run jump"}},
        Bad{"NumberBeyondTheWorld",
            R"({"components": [{"type": "Probe", "speed": 1e308}]})",
            {"tpl/t.json: /components/0/speed: ", "from -10000 to 10000", "got 1e+308"}},
        Bad{"ListMemberBeyondTheWorld",
            R"({"children": [{"components": [{"type": "Probe", "offset": [1, -1e39]}]}]})",
            {"/children/0/components/0/offset: ", "got [1,-1e+39]"}},
        Bad{"ShortVector",
            R"({"components": [{"type": "Probe", "offset": [1]}]})",
            {"/components/0/offset: ", "expected an array of 2 to 3 numbers"}},
        Bad{"BadColour",
            R"({"components": [{"type": "Probe", "tint": "#12345"}]})",
            {"/components/0/tint: ", "expected a colour"}},
        Bad{"BadNodePath",
            R"({"components": [{"type": "Probe", "other": "nowhere"}]})",
            {"tpl/t.json: /components/0/other: ", "expected a node path inside the template",
             "\"nowhere\""}},
        Bad{"BadNodePathInAList",
            R"({"components": [{"type": "Probe", "targets": ["", "ghost"]}]})",
            {"/components/0/targets: ", "[1]", "\"ghost\""}},
        Bad{"BadNodePathThroughASetter",
            R"({"components": [{"type": "Probe", "target": "ghost"}]})",
            {"/components/0/target: ", "\"ghost\""}},
        Bad{"ReferenceToAMissingComponent",
            R"({"components": [{"type": "Probe", "peer": "kid"}],
            "children": [{"name": "kid"}]})",
            {"/components/0/peer: ", "expected a node with the referenced component", "\"kid\""}},
        Bad{"BadResourcePath",
            R"({"components": [{"type": "Probe", "text": "../secret"}]})",
            {"tpl/t.json: /components/0/text: ", "expected a resource path that loads", "refused",
             "\"../secret\""}},
        Bad{"MissingResource",
            R"({"components": [{"type": "Probe", "text": "text/none"}]})",
            {"/components/0/text: ", "\"text/none\""}},
        Bad{"UnknownNodeMember",
            R"({"children": [{"name": "a"}, {"nmae": "b"}]})",
            {"tpl/t.json: /children/1/nmae: ", "unknown member", "expected one of"}},
        Bad{"WrongNodeMemberType",
            R"({"position": "here"})",
            {"tpl/t.json: /position: ", "expected an array of 2 to 3 numbers"}},
        Bad{"UndefinedLayer",
            R"({"layer": "nolayer"})",
            {"/layer: ", "expected a defined layer name"}},
        Bad{"LayerOutOfRange", R"({"layer": 4294967297})", {"/layer: ", "or a number 0-31"}},
        Bad{"NestingCycle",
            R"({"children": [{"template": "tpl/cycle_a"}]})",
            {"tpl/cycle_b.json: /children/0/children/0/template: ",
             "tpl/cycle_a → tpl/cycle_b → tpl/cycle_a",
             "expected a template that does not contain itself"}},
        Bad{"SelfNesting",
            R"({"template": "tpl/self"})",
            {"tpl/self.json: /template: ", "tpl/self → tpl/self"}},
        Bad{"ErrorInsideANestedFile",
            R"({"children": [{"template": "tpl/badfield"}]})",
            {"tpl/badfield.json: /components/0/colour: ", "unknown field of Probe"}},
        Bad{"MalformedNestedFile",
            R"({"children": [{"template": "tpl/broken"}]})",
            {"tpl/t.json: /children/0/template: ", "tpl/broken.json:3: "}},
        Bad{"TooDeepNestedFile",
            R"({"children": [{"template": "tpl/deep"}]})",
            {"tpl/deep.json:2: nesting deeper than 64 levels"}},
        Bad{"UnknownOverridePath",
            R"({"template": "tpl/inner", "overrides": {"leg": {"Probe": {"count": 1}}}})",
            {"tpl/t.json: /overrides/leg: ", "expected a node path inside the instance",
             "\"leg\""}},
        Bad{"OverrideOfAnAbsentComponent",
            R"({"template": "tpl/inner", "overrides": {"arm": {"Other": {}}}})",
            {"/overrides/arm/Other: ", "\"Other\""}},
        Bad{"BadOverrideValue",
            R"({"template": "tpl/inner", "overrides": {"arm": {"Probe": {"speed": "fast"}}}})",
            {"tpl/t.json: /overrides/arm/Probe/speed: ", "expected a number"}},
        Bad{"ActivatedNestedInstanceThatFailsLater",
            R"({"children": [{"template": "tpl/inner_off", "active": true}, {"components": [{"type": "Nope"}]}]})",
            {"/children/1/components/0/type: "}}),
    [](const auto& info) { return std::string(info.param.name); });

// The outer file holds two instances of one inner file, the first with overrides and the second
// without, so a value leaking from one to the other would show.
TEST_F(TemplateTest, NestedInstanceWithOverrides) {
  auto t = Resources::Load<Template>("tpl/outer");
  ASSERT_TRUE(t);
  std::string error;
  Node* outer = t->Instantiate(nullptr, true, &error);
  ASSERT_TRUE(outer) << error;
  ASSERT_EQ(outer->childCount(), 2u);
  Node* renamed = outer->GetChild(0);
  Node* plain = outer->GetChild(1);
  // The instance root keeps what it does not override.
  EXPECT_EQ(renamed->name(), "renamed");
  // The override replaces the file's position (1, 0, 0), which the plain instance still has, while
  // the scale of 2 comes through from the inner file.
  EXPECT_EQ(renamed->localPosition(), glm::vec3(5, 6, 0));
  EXPECT_EQ(renamed->localScale(), glm::vec3(2));
  EXPECT_EQ(plain->name(), "inner");
  EXPECT_EQ(plain->localPosition(), glm::vec3(1, 0, 0));

  auto* root = renamed->GetComponent<Probe>();
  auto* arm = renamed->Find("arm")->GetComponent<Probe>();
  EXPECT_EQ(root->tag, "inner");
  // The first instance reads 7 and the second still reads 1, so an override changes the instance
  // and not the cached template.
  EXPECT_EQ(root->count, 7);
  EXPECT_EQ(root->other.get(), renamed->Find("arm"));         // the inner file's own path
  EXPECT_EQ(root->peer.get(), outer->GetComponent<Probe>());  // paths of the outer file
  // An ASSERT, because the next lines index the list and must not run if it is shorter.
  ASSERT_EQ(root->targets.size(), 2u);
  EXPECT_EQ(root->targets[0].get(), renamed);
  EXPECT_EQ(root->targets[1].get(), renamed->Find("arm"));
  EXPECT_EQ(arm->tag, "arm2");
  EXPECT_EQ(arm->speed, 9);
  // The other instance of the same file is untouched by those overrides.
  EXPECT_EQ(plain->GetComponent<Probe>()->count, 1);
  EXPECT_EQ(plain->GetComponent<Probe>()->other.get(), plain->Find("arm"));
  EXPECT_EQ(plain->Find("arm")->GetComponent<Probe>()->speed, 1.5f);
}

// The template's own placement is position (1, 2, 0), no turn and scale 1. With true these become
// world values; with false they are taken as local values under the parent.
TEST_F(TemplateTest, UnderAParentKeepingWorldOrLocalPlacement) {
  Node* parent = Node::Create("parent");
  parent->localPosition({10, 0, 0});
  parent->localEulerAngles({0, 0, 90});
  parent->localScale(glm::vec3(2));
  auto t = Resources::Load<Template>("tpl/plain");
  ASSERT_TRUE(t);
  Node* world = t->Instantiate(parent, true);
  Node* local = t->Instantiate(parent, false);
  ASSERT_TRUE(world && local);
  EXPECT_EQ(world->parent(), parent);
  EXPECT_EQ(local->parent(), parent);
  ExpectNear(world->position(), {1, 2, 0});
  ExpectNear(world->lossyScale(), glm::vec3(1));
  EXPECT_NEAR(world->eulerAngles().z, 0, 1e-3f);
  ExpectNear(local->localPosition(), {1, 2, 0});
  // Local (1, 2) is doubled to (2, 4), turned 90 degrees to (-4, 2), then moved by the parent's 10
  // along x, giving (6, 2).
  ExpectNear(local->position(), {10 - 4, 2, 0});
  ExpectNear(local->lossyScale(), glm::vec3(2));
  EXPECT_NEAR(local->eulerAngles().z, 90, 1e-3f);
}

// No frame runs between Destroy and Instantiate, so the parent has to count as dead at once. The
// error points at "/", the template as a whole, because no single member is to blame.
TEST_F(TemplateTest, NothingIsMadeUnderADestroyedParent) {
  Node* parent = Node::Create("parent");
  Object::Destroy(parent);
  std::string error;
  EXPECT_EQ(Resources::Load<Template>("tpl/inner")->Instantiate(parent, true, &error), nullptr);
  EXPECT_EQ(error, "tpl/inner.json: /: expected a live parent to instantiate under");
  EXPECT_TRUE(Scene::Current().roots().empty());
  Frame();
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Probe::alive, 0);
}

// Covers two ways to be asleep: a template root saved as inactive, and an active template
// instantiated under an inactive parent.
TEST_F(TemplateTest, InactiveNodesOfATemplateWakeOnlyWhenActivated) {
  Node* n = Make(
      R"({"children": [{"template": "tpl/inner_off"}], "components": [{"type": "Probe", "tag": "top"}]})");
  ASSERT_TRUE(n);
  EXPECT_EQ(Log(), (Lines{"top.Awake", "top.OnEnable"}));
  Log().clear();
  Node* off = n->GetChild(0);
  off->SetActive(true);
  EXPECT_EQ(Log(), (Lines{"off.Awake", "off.OnEnable"}));
  // References are bound even in a subtree that was built inactive.
  EXPECT_EQ(off->GetComponent<Probe>()->other.get(), off->Find("x"));

  Log().clear();
  // Made while off is active, so this copy wakes now; the log is cleared afterwards to leave only
  // what the second copy causes.
  Node* under = Resources::Load<Template>("tpl/inner")->Instantiate(off);
  off->SetActive(false);
  Log().clear();
  Node* asleep = Resources::Load<Template>("tpl/inner")->Instantiate(off);
  ASSERT_TRUE(under && asleep);
  EXPECT_TRUE(Log().empty());  // under an inactive parent nothing wakes
  off->SetActive(true);
  // The first copy has already woken and gets OnEnable alone. The second, made while off was
  // inactive, gets its first Awake here, each one directly followed by its OnEnable.
  EXPECT_EQ(Log(), (Lines{"off.OnEnable", "inner.OnEnable", "arm.OnEnable", "inner.Awake",
                          "inner.OnEnable", "arm.Awake", "arm.OnEnable"}));
}

// Loading has to succeed in full before the old scene is given up. The fault sits in the second
// root (/roots/1), so the failure comes after a root that precedes it, and none of that may
// remain.
TEST_F(TemplateTest, AFailedSceneLoadKeepsTheSceneThatWasThere) {
  Node* before = Node::Create("before");
  std::string error;
  EXPECT_FALSE(Template::LoadScene("scenes/broken", &error));
  EXPECT_NE(error.find("scenes/broken.json: /roots/1/components/0/count: expected a whole number"),
            std::string::npos)
      << error;
  EXPECT_TRUE(before->alive());
  ASSERT_EQ(Scene::Current().roots().size(), 1u);
  // This file loads well as a template elsewhere in these tests; it is refused here because its
  // top level is not a scene object.
  EXPECT_FALSE(Template::LoadScene("tpl/plain", &error));  // not a scene file
  EXPECT_NE(error.find("tpl/plain.json: /: expected a scene object"), std::string::npos) << error;
  EXPECT_TRUE(before->alive());
}

}  // namespace
