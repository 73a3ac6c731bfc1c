#include "engine/Engine.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLoader.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

namespace engine {

void RegisterEngineComponents() {
  Resources::RegisterLoader<TextAsset>(&TextAsset::Load);
  Resources::RegisterLoader<Template>(&Template::Load);
  Resources::RegisterLoader<AudioClip>(&LoadClipResource);

  ComponentRegistry::Add<AudioSource>("AudioSource");
}

}  // namespace engine
