#include "game/GameComponents.h"

#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "game/core/DestroySelf.h"
#include "game/core/RenderLayer.h"

namespace game {

void RegisterGameComponents() {
  // Node layers by the names LayerName and Layer use; "Default" is layer 0.
  engine::Layers::Define({"Default", "UI", "stage", "bg"});
  // Backgrounds draw under everything else.
  engine::RenderSystem::SetSortingLayers({"bg", "Default"});

  engine::ComponentRegistry::Add<RenderLayer>("RenderLayer");
  engine::ComponentRegistry::Add<DestroySelf>("DestroySelf");
}

}  // namespace game
