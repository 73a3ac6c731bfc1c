#pragma once
// Shared pieces of the stage-play suites: a fresh scene, clock, physics world and preference
// store per case; a settings record in force with the values a case needs; an asset folder
// that is the real one except for the files a case writes over it; and the play field of
// the main scene (stage, camera, hero, rope) built around a stage template of the case's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/stage/Role.h"
#include "game/stage/SimpleTouch.h"
#include "game/stage/Stage.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace stagetest {

namespace fs = std::filesystem;
using namespace engine;
using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

using testsupport::MakeTempDir;

// The real asset folder seen through links, with the files a case writes laid over it; the
// resource root while it lives.
class OverlayAssets {
 public:
  OverlayAssets() : _root(MakeTempDir("stage-assets")) {
    LinkEntries(testsupport::AssetsDir(), _root);
    Resources::ClearCache();
    Resources::SetRoot(_root);
  }
  ~OverlayAssets() {
    Resources::ClearCache();
    Resources::SetRoot(testsupport::AssetsDir());
    fs::remove_all(_root);
  }
  OverlayAssets(const OverlayAssets&) = delete;
  OverlayAssets& operator=(const OverlayAssets&) = delete;

  // Writes root/relative; the folders on the way become real ones holding links to the rest.
  void Write(const std::string& relative, const std::string& text) {
    fs::path at = _root;
    fs::path rel(relative);
    for (auto it = rel.begin(); it != rel.end(); ++it) {
      if (std::next(it) == rel.end()) break;
      at /= *it;
      if (fs::is_symlink(at)) {
        fs::path real = fs::read_symlink(at);
        fs::remove(at);
        fs::create_directory(at);
        LinkEntries(real, at);
      } else if (!fs::exists(at)) {
        fs::create_directory(at);
      }
    }
    fs::path file = _root / rel;
    if (fs::is_symlink(file)) fs::remove(file);
    std::ofstream(file) << text;
    Resources::ClearCache();
  }

 private:
  static void LinkEntries(const fs::path& from, const fs::path& to) {
    for (auto& entry : fs::directory_iterator(from))
      fs::create_symlink(entry.path(), to / entry.path().filename());
  }
  fs::path _root;
};

// A fresh scene, clock, physics world, pointer and preference store for every case.
class StageTest : public testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    _prefs = std::make_unique<boottest::TempPrefs>();
    Trace::StartRecording();
  }
  void TearDown() override {
    Trace::StopRecording();
    Scene::Reset();
    Time::Reset();
    _prefs.reset();
  }

  // An empty scene, with every routine gone, the clock at zero and the pointer up.
  static void Fresh() {
    Scene::Reset();
    Routines::Clear();
    Time::Reset();
    Input::Install();
  }

  // A settings record in force with the given fields over a fresh record's values.
  Setting& UseSettings(const std::string& fieldsJson = "{}") {
    Json fields = Json::parse(fieldsJson);
    fields["type"] = "Setting";
    Json node = {{"name", "setting"}, {"components", Json::array({fields})}};
    std::string error;
    Node* made = Template("test/setting", node).Instantiate(nullptr, true, &error);
    EXPECT_TRUE(made) << error;
    Setting* setting = made->GetComponent<Setting>();
    setting->SetInst();
    return *setting;
  }

  static void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) Loop::Step(dt);
  }

  // Whether any line recorded so far holds `part` ("evt stagePass"; lines start with a frame).
  static bool Traced(const std::string& part) {
    for (auto& line : Trace::Recorded())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  static Node* Build(const std::string& json) {
    std::string error;
    Node* made = Template("test/piece", Json::parse(json)).Instantiate(nullptr, true, &error);
    EXPECT_TRUE(made) << error;
    return made;
  }

 private:
  std::unique_ptr<boottest::TempPrefs> _prefs;
};

// The play field of the main scene around the stage template "stages/stage<startStage>":
// Stage with its camera (7.5 × 13.5 units on a 750 × 1350 target), content and roots, the
// hero and rope from the real templates, set up as the boot does.
class PlayField {
 public:
  PlayField() {
    std::string error;
    root = Template("test/playField", Json::parse(R"({
      "name": "stage", "layer": "stage",
      "components": [{"type": "Stage", "_content": "content", "_camera": "camera",
        "_stageRoot": "content/stageRoot", "_ropeRoot": "content/ropeRoot",
        "_roleRoot": "content/roleRoot", "_passAni": "content/passAni",
        "_boardBroked": "stageRes/board/damaged", "_bg": "camera/bg",
        "_bgs": ["stageRes/bg/bg1", "stageRes/bg/bg2", "stageRes/bg/bg3", "stageRes/bg/bg4"]}],
      "children": [
        {"name": "camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 6.75, "isMain": true}, {"type": "CameraFollow"}],
         "children": [{"name": "bg", "position": [0, 0, 10], "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "content", "children": [{"name": "stageRoot"}, {"name": "ropeRoot"}, {"name": "roleRoot"}, {"name": "passAni"}]}
      ]})"))
               .Instantiate(nullptr, true, &error);
    EXPECT_TRUE(root) << error;
    stage = root->GetComponent<Stage>();
    Stage::InitStage();
    role = root->Find("content/roleRoot")->GetComponentInChildren<Role>(true);
    hero = role->node();
    body = hero->GetComponent<Rigidbody2D>();
    joint = hero->GetComponent<DistanceJoint2D>();
    rope = root->Find("content/ropeRoot")->GetChild(0);
    camera = root->Find("camera");
  }
  // What a start button does: the stage begins with a fresh load.
  void Start() const { EvtCenter::Emit(Evt::nextStage); }
  Node* Piece(const std::string& path) const {
    return root->Find("content/stageRoot")->GetChild(0)->Find(path);
  }
  static void Press() {
    for (auto& h : std::vector<SimpleTouch::PosHandler>(SimpleTouch::Inst()->onTouchBegin))
      h(glm::vec3(0));
  }
  static void Release() {
    for (auto& h : std::vector<SimpleTouch::PosHandler>(SimpleTouch::Inst()->onTouchEnd))
      h(glm::vec3(0));
  }

  Node* root = nullptr;
  Stage* stage = nullptr;
  Role* role = nullptr;
  Node* hero = nullptr;
  Rigidbody2D* body = nullptr;
  DistanceJoint2D* joint = nullptr;
  Node* rope = nullptr;
  Node* camera = nullptr;
};

}  // namespace stagetest
