#pragma once
// Shared pieces of the UI tests: a fresh scene with an offscreen screen of a chosen size,
// input and the UI pointer installed; canvases and rectangles made in one line; a scripted
// pointer; frames stepped by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "tests/support/Offscreen.h"

namespace engine::test {

struct RectSpec {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh({750, 1350}); }
  void TearDown() override {
    Scene::Reset();
    RenderSystem::Stop();
    Loop::ClearHooks();
  }

  // A fresh scene, clock, input and UI pointer on an offscreen screen of `screen` pixels.
  static void Fresh(glm::ivec2 screen) {
    Scene::Reset();
    Time::Reset();
    Loop::ClearHooks();
    Layers::Define({"Default", "UI"});
    RenderSystem::SetSortingLayers({"Default", "UI"});
    Input::Install();
    UiPointer::Install();
    testsupport::StartOffscreen(screen);
  }

  // An overlay canvas for the design screen, matched to width (0) or height (1).
  static Canvas* MakeCanvas(float match = 0.0f, const char* name = "canvas") {
    Node* node = Node::Create(name);
    node->AddComponent<CanvasScaler>()->matchWidthOrHeight(match);
    Canvas* canvas = node->AddComponent<Canvas>();
    canvas->Refresh();
    return canvas;
  }

  static RectTransform* MakeRect(const char* name, Node* parent, const RectSpec& layout = {}) {
    Node* node = Node::Create(name, parent);
    RectTransform* rect = node->AddComponent<RectTransform>();
    rect->anchorMin(layout.anchorMin);
    rect->anchorMax(layout.anchorMax);
    rect->pivot(layout.pivot);
    rect->sizeDelta(layout.sizeDelta);
    rect->anchoredPosition(layout.anchoredPosition);
    return rect;
  }

  // The pointer from now on follows `text` ("FRAME down X Y", "FRAME move X Y", "FRAME up";
  // the first frame stepped after a fresh start is 1).
  static void Script(const std::string& text) {
    const auto path =
        std::filesystem::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
         std::to_string(::getpid()) + ".input.txt");
    std::ofstream(path) << text;
    std::string error;
    ASSERT_TRUE(Input::LoadScript(path.string(), &error)) << error;
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Loop::Step(1.0f / 60.0f);
  }
};

}  // namespace engine::test
