#pragma once
// Authoring holder that marks a stage's fail line node.
#include "engine/scene/Component.h"

namespace game {

class FailLineStub : public engine::Component {};

}  // namespace game
