#pragma once
// --editor: once the boot has shown the home panel, the editor takes its place. It removes
// itself after.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace game {

class EditorLaunch : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EditorLaunch>&) {}
  void Update() override;
};

}  // namespace game
