#include "engine/Engine.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TrailEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr size_t kRecentSprites = 64;
// Every panel and effect template a round of play opens again: a pass builds the result
// panel and its effects anew, and each was read and parsed anew after the last unload.
constexpr size_t kRecentTemplates = 64;
}  // namespace

void RegisterEngineComponents() {
  Resources::RegisterLoader<TextAsset>(&TextAsset::Load);
  Resources::RegisterLoader<Template>(&Template::Load);
  Resources::KeepRecent<Template>(kRecentTemplates);
  Template::AfterBuild(&RectTransform::LayoutPending);
  Resources::RegisterLoader<AudioClip>(&LoadClipResource);

  ComponentRegistry::Add<AudioSource>("AudioSource");

  // physics
  Resources::RegisterLoader<PhysicsMaterial2D>(&PhysicsMaterial2D::Load);
  ComponentRegistry::Add<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Add<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::Add<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Add<PolygonCollider2D>("PolygonCollider2D");
  ComponentRegistry::Add<EdgeCollider2D>("EdgeCollider2D");
  ComponentRegistry::Add<DistanceJoint2D>("DistanceJoint2D");

  // render
  Resources::RegisterLoader<SpriteSheet>(&SpriteSheet::Load);
  Resources::RegisterLoader<Sprite>(&SpriteLoader::Load);
  // Panels unload what nobody holds as they open and close; the pictures used last stay,
  // with their textures, for the panel or stage that comes back a moment later.
  Resources::KeepRecent<SpriteSheet>(kRecentSprites);
  Resources::KeepRecent<Sprite>(kRecentSprites);
  ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Add<Camera>("Camera");
  ComponentRegistry::Add<TextMesh>("TextMesh");

  // ui
  ComponentRegistry::Add<RectTransform>("RectTransform");
  ComponentRegistry::Add<Canvas>("Canvas");
  ComponentRegistry::Add<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Add<Image>("Image");
  ComponentRegistry::Add<Text>("Text");
  ComponentRegistry::Add<Button>("Button");
  ComponentRegistry::Add<Slider>("Slider");
  ComponentRegistry::Add<ScrollList>("ScrollList");
  ComponentRegistry::Add<GridLayout>("GridLayout");

  // anim
  ComponentRegistry::Add<Animator>("Animator");
  ComponentRegistry::Add<TrailEffect>("TrailEffect");
}

}  // namespace engine
