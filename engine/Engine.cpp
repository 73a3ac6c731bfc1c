#include "engine/Engine.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

namespace engine {

void RegisterEngineComponents() {
  Resources::RegisterLoader<TextAsset>(&TextAsset::Load);
  Resources::RegisterLoader<Template>(&Template::Load);
  Resources::RegisterLoader<SpriteSheet>(&SpriteSheet::Load);
  Resources::RegisterLoader<Sprite>(&SpriteLoader::Load);

  ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Add<Camera>("Camera");
}

}  // namespace engine
