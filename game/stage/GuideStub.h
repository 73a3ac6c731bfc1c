#pragma once
// Authoring holder on a stage's guide node: the rescue hint. Guide::Init copies it whole.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

// What the guide's template says about it.
struct GuideDesc {
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_rescueTip", &GuideDesc::_rescueTip);
  }

  engine::Ref<engine::Node> _rescueTip;
};

class GuideStub : public engine::Component, public GuideDesc {
 public:
  static void Describe(engine::TypeBuilder<GuideStub>& t) { DescribeFields(t); }
};

}  // namespace game
