#pragma once
// Shared by the shadowed-text suites: a shadowed node made from JSON, and the check that the
// shadow follows the label at the settings' offset after every change.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/InForce.h"
#include "game/core/Setting.h"

namespace shadowtest {

// A shadowed node from JSON with `children` texts of type `text` ("Text" or "TextMesh"), the
// i-th child at (10 i, 20 i).
inline engine::Node* Make(const char* component, const char* text, int children,
                          bool active = true) {
  std::string kids;
  for (int i = 0; i < children; ++i)
    kids += fmt::format(
        R"({}{{"name":"c{}","position":[{},{}],"components":[{{"type":"{}","color":[0.1,0.2,0.3,1]}}]}})",
        i ? "," : "", i, 10 * i, 20 * i, text);
  const std::string json = fmt::format(
      R"({{"name":"shadowed","active":{},"components":[{{"type":"{}"}}],"children":[{}]}})",
      active ? "true" : "false", component, kids);
  return engine::Template("test/shadowed", engine::Json::parse(json)).Instantiate();
}

// `offset` is the settings' field the shadow follows.
template <typename Shadowed, typename TextType>
void ExpectShadowFollows(const char* component, const char* text,
                         glm::vec2 game::Setting::*offset) {
  engine::Scene::Reset();
  const glm::vec2 before = game::SettingInForce().*offset;
  engine::Node* n = Make(component, text, 2);
  auto* shadowed = n->GetComponent<Shadowed>();
  auto* shadow = n->GetChild(0)->GetComponent<TextType>();
  auto* label = n->GetChild(1)->GetComponent<TextType>();

  shadowed->text("12s");
  EXPECT_EQ(shadowed->text(), "12s");
  EXPECT_EQ(shadow->text(), "12s");
  EXPECT_EQ(label->text(), "12s");
  EXPECT_EQ(n->GetChild(0)->localPosition(), glm::vec3(10 + before.x, 20 + before.y, 0));

  // The label moved and other settings are in force: the next change puts the shadow right.
  n->GetChild(1)->localPosition(glm::vec3(-4, 7, 5));
  auto* setting = engine::Node::Create("setting")->AddComponent<game::Setting>();
  setting->*offset = {2.5f, -1.5f};
  setting->SetInst();
  shadowed->text("第3关");
  EXPECT_EQ(shadow->text(), "第3关");
  EXPECT_EQ(n->GetChild(0)->localPosition(), glm::vec3(-1.5f, 5.5f, 0));
  // The record goes with the scene.
  engine::Scene::Reset();
}

}  // namespace shadowtest
