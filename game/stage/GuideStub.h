#pragma once
// Authoring holder on a stage's guide node: the rescue hint.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class GuideStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GuideStub>& t) {
    t.Field("_rescueTip", &GuideStub::_rescueTip);
  }

  engine::Ref<engine::Node> _rescueTip;
};

}  // namespace game
