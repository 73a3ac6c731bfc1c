#include "engine/Engine.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

namespace engine {

void RegisterEngineComponents() {
  Resources::RegisterLoader<TextAsset>(&TextAsset::Load);
  Resources::RegisterLoader<Template>(&Template::Load);
}

}  // namespace engine
