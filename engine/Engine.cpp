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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineComponents() {
  Resources::RegisterLoader<TextAsset>(&TextAsset::Load);
  Resources::RegisterLoader<Template>(&Template::Load);
  Resources::RegisterLoader<SpriteSheet>(&SpriteSheet::Load);
  Resources::RegisterLoader<Sprite>(&SpriteLoader::Load);

  ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Add<Camera>("Camera");

  ComponentRegistry::Add<RectTransform>("RectTransform");
  ComponentRegistry::Add<Canvas>("Canvas");
  ComponentRegistry::Add<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Add<Image>("Image");
  ComponentRegistry::Add<Text>("Text");
  ComponentRegistry::Add<Button>("Button");
  ComponentRegistry::Add<Slider>("Slider");
  ComponentRegistry::Add<ScrollList>("ScrollList");
}

}  // namespace engine
