// Template and scene building from JSON text, through every registered component's field
// codecs, against the shipped assets (nested templates, sprites and materials resolve): any
// text builds or is refused with one error, and whatever was built is destroyed again.
// Loaded resources stay cached across inputs, as they do in the game.
#include <cstdlib>

#include "engine/core/Loop.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngine();
  std::atexit([] { engine::Scene::Reset(); });
  // Every sprite and template the shipped scene uses is loaded once and stays cached, so an
  // input is timed by its own work, not by reading the assets again.
  engine::Template::LoadScene("scenes/main");
  engine::Scene::Reset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto json = engine::ParseJson(fuzz::Text(data, size), "fuzz.json", &error);
  if (!json) return 0;
  // A scene file's roots are built one by one, as a scene builds them.
  if (json->is_object() && json->contains("roots") && (*json)["roots"].is_array()) {
    for (const engine::Json& root : (*json)["roots"])
      engine::Template("fuzz/root", root).Instantiate(nullptr, true, &error);
  } else {
    engine::Template("fuzz/node", std::move(*json)).Instantiate(nullptr, true, &error);
  }
  // A frame, so what was built wakes, starts and updates once.
  engine::Loop::Step(1 / 60.0f);
  engine::Scene::Reset();
  return 0;
}
