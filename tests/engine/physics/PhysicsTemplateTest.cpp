// Templates whose numbers would take Box2D past its asserts (a hook at 1e39, a board scaled
// by 1e19) are refused at instantiation, naming the file, the JSON path and the value; the
// extremes that are allowed still build and simulate.
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace physics_test {
namespace {

class PhysicsTemplateTest : public PhysicsTest {
 protected:
  static Node* Make(const std::string& json, std::string* error) {
    Template t("stageObj/t", Json::parse(json));
    return t.Instantiate(nullptr, true, error);
  }
};

constexpr const char* kBody = R"("components": [{"type": "Rigidbody2D"},
    {"type": "CircleCollider2D", "radius": 0.3}])";

TEST_F(PhysicsTemplateTest, NumbersBeyondTheWorldAreRefusedWithFilePathAndValue) {
  struct Case {
    std::string json;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {std::string(R"({"position": [1e39, 4.5], )") + kBody + "}",
       {"stageObj/t.json: /position: ", "got [1e+39,4.5]"}},
      {std::string(R"({"position": [1e308, 0, 0], )") + kBody + "}", {"/position: ", "1e+308"}},
      {std::string(R"({"rotation": 1e308, )") + kBody + "}", {"/rotation: ", "got 1e+308"}},
      {R"({"scale": [1e6, 1e19], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})",
       {"/scale: ", "each a scale from 0.001 to 1000", "got [1000000.0,1e+19]"}},
      {R"({"scale": 0, "components": [{"type": "BoxCollider2D"}]})", {"/scale: ", "got 0"}},
      {R"({"children": [{"scale": [1, 0.0001]}]})", {"/children/0/scale: "}},
      {R"({"components": [{"type": "BoxCollider2D", "size": [1e19, 1]}]})",
       {"/components/0/size: ", "a size from 0.001 to 1000", "got [1e+19,1]"}},
      {R"({"components": [{"type": "BoxCollider2D", "size": [0, 1]}]})", {"/components/0/size: "}},
      {R"({"components": [{"type": "CircleCollider2D", "radius": 1e-9}]})",
       {"/components/0/radius: ", "got 1e-09"}},
      {R"({"components": [{"type": "Rigidbody2D", "velocity": [0, 1e20]}]})",
       {"/components/0/velocity: ", "from -10000 to 10000"}},
      {R"({"components": [{"type": "Rigidbody2D", "mass": 1e300}]})",
       {"/components/0/mass: ", "got 1e+300"}},
      {R"({"components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1e30, 0], [0, 1]]}]})",
       {"/components/0/points: "}},
  };
  const size_t roots = Scene::Current().roots().size();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Make(c.json, &error), nullptr) << c.json;
    for (const std::string& piece : c.says)
      EXPECT_NE(error.find(piece), std::string::npos) << error << "\n  lacks: " << piece;
    EXPECT_EQ(Scene::Current().roots().size(), roots) << c.json << ": " << error;
  }
  Frames(3);  // nothing refused reached the world
}

TEST_F(PhysicsTemplateTest, TheExtremesThatAreAllowedBuildAndSimulate) {
  const std::string cases[] = {
      std::string(R"({"position": [10000, -10000], )") + kBody + "}",
      std::string(R"({"scale": [1000, 0.001], )") + kBody + "}",
      std::string(R"({"scale": -1000, )") + kBody + "}",
      R"({"position": [-10000, 10000], "children": [{"position": [10000, 10000], "scale": 1000,
          "components": [{"type": "BoxCollider2D", "size": [1000, 0.001]}]}]})",
      R"({"components": [{"type": "Rigidbody2D", "velocity": [10000, -10000], "mass": 0.001},
          {"type": "BoxCollider2D", "size": [0.001, 0.001]}]})",
  };
  for (const std::string& json : cases) {
    std::string error;
    EXPECT_NE(Make(json, &error), nullptr) << json << ": " << error;
  }
  // Each scale is allowed, but nested fourteen deep they pass a float's range: the body and
  // its shape are held within what Box2D takes instead of tripping its asserts.
  std::string nested = std::string("{") + kBody + "}";
  for (int i = 0; i < 14; ++i)
    nested = R"({"scale": 1000, "position": [10000, 1], "children": [)" + nested + "]}";
  std::string error;
  EXPECT_NE(Make(nested, &error), nullptr) << error;
  Frames(120);
}

}  // namespace
}  // namespace physics_test
