#pragma once
// Authoring holder on every buddy of a stage template: the node its animations play under,
// the node of its HELP sign, and its character number (which picks its picture and its
// waiting animation). Buddy::Init copies them.
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class BuddyStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BuddyStub>& t) {
    t.Field("_aniRoot", &BuddyStub::_aniRoot)
        .Field("_helpRoot", &BuddyStub::_helpRoot)
        .Field("_id", &BuddyStub::_id);
  }

  engine::Ref<engine::Node> _aniRoot;
  engine::Ref<engine::Node> _helpRoot;
  uint32_t _id = 1;
};

}  // namespace game
