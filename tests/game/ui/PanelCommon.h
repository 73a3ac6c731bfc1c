#pragma once
// What both panel fixtures press and listen to the same way: a button clicked by its path,
// and the game's two audio sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/services/Audio.h"

namespace paneltest {

// Clicks the button on the node at `path` under `from`, as a finished tap does.
inline void ClickAt(engine::Node* from, const std::string& path) {
  engine::Node* n = from ? from->Find(path) : nullptr;
  ASSERT_TRUE(n) << path;
  auto* button = n->GetComponent<engine::Button>();
  ASSERT_TRUE(button) << path;
  button->Click();
}

// The music source of the game's audio (0) or its effect source (1); null while there is none.
inline engine::AudioSource* GameAudioSource(size_t which) {
  auto* audio = engine::Scene::Current().FindComponent<game::Audio>();
  if (!audio) return nullptr;
  std::vector<engine::AudioSource*> sources;
  audio->node()->GetComponentsInChildren<engine::AudioSource>(sources, true);
  return which < sources.size() ? sources[which] : nullptr;
}

// The name of the clip on `source`; "" when it has none, or, with `playing`, when it is not
// playing.
inline std::string ClipOn(const engine::AudioSource* source, bool playing) {
  if (!source || !source->clip() || (playing && !source->isPlaying())) return "";
  return source->clip()->name();
}

}  // namespace paneltest
