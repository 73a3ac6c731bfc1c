#include "game/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "game/core/DestroySelf.h"
#include "game/core/RenderLayer.h"
#include "game/services/Ad.h"
#include "game/services/Audio.h"
#include "game/services/IS.h"

namespace game {

void RegisterGameComponents() {
  // Node layers by the names LayerName and Layer use; "Default" is layer 0.
  engine::Layers::Define({"Default", "UI", "stage", "bg"});

  engine::ComponentRegistry::Add<RenderLayer>("RenderLayer");
  engine::ComponentRegistry::Add<DestroySelf>("DestroySelf");
  engine::ComponentRegistry::Add<Audio>("Audio");
  engine::ComponentRegistry::Add<Ad>("Ad");
  engine::ComponentRegistry::Add<IS>("IS");
}

}  // namespace game
