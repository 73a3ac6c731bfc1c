// A stage file through the game's own loading: the main scene boots once, headless, on the
// shipped assets with one stage file replaced by the input; each input is loaded by the
// start button's event and played for a few frames of physics with one swing.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/stage/SimpleTouch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 6;
fs::path gStageFile;

// The assets seen through links, with a stages folder of the fuzzer's own.
fs::path OverlayAssets() {
  std::string pattern = (fs::temp_directory_path() / "vantorel-fuzz-XXXXXX").string();
  fs::path root = mkdtemp(pattern.data());
  fs::path real = engine::Resources::FindDefaultRoot();
  for (auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "stages")
      fs::create_symlink(fs::absolute(entry.path()), root / entry.path().filename());
  fs::create_directory(root / "stages");
  return root;
}

void Touch(bool down) {
  game::SimpleTouch* touch = game::SimpleTouch::Inst();
  if (!touch) return;
  auto handlers = down ? touch->onTouchBegin : touch->onTouchEnd;
  for (auto& h : handlers) h(glm::vec3(0));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngine();
  fs::path root = OverlayAssets();
  engine::Resources::SetRoot(root);
  gStageFile = root / "stages/stage1.json";
  std::ofstream(gStageFile) << "{}";
  std::string error;
  // Stage 1 is the fuzzer's; no ads or panels wait in the way of a restart.
  for (const char* o : {"startStage=1", "maxNoInterADStage=1000"})
    if (!game::Setting::AddOverride(o, &error)) abort();
  engine::Input::Install();
  if (!engine::Template::LoadScene("scenes/main", &error)) abort();
  // As the game does on its way out, before the statics the scene's parts use are gone.
  std::atexit([] {
    engine::Scene::Reset();
    std::error_code ec;
    fs::remove_all(gStageFile.parent_path().parent_path(), ec);
  });
  for (int i = 0; i < 3; ++i) engine::Loop::Step(1 / 60.0f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Resources::UnloadUnused();  // the last input's stage file is read afresh
  std::ofstream(gStageFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  game::EvtCenter::Emit(game::Evt::nextStage);
  for (int i = 0; i < kFrames; ++i) {
    if (i == 1) Touch(true);
    if (i == kFrames - 2) Touch(false);
    engine::Loop::Step(1 / 60.0f);
  }
  return 0;
}
