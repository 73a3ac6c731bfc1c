#pragma once
// Authoring holder on every buddy of a stage template: the node its animations play under,
// the node of its HELP sign, and its character number (which picks its picture and its
// waiting animation). Buddy::Init copies it whole.
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

// What a buddy template says about its buddy.
struct BuddyDesc {
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_aniRoot", &BuddyDesc::_aniRoot)
        .Field("_helpRoot", &BuddyDesc::_helpRoot)
        .Field("_id", &BuddyDesc::_id);
  }

  engine::Ref<engine::Node> _aniRoot;
  engine::Ref<engine::Node> _helpRoot;
  uint32_t _id = 1;
};

class BuddyStub : public engine::Component, public BuddyDesc {
 public:
  static void Describe(engine::TypeBuilder<BuddyStub>& t) { DescribeFields(t); }
};

}  // namespace game
