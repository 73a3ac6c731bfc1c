#pragma once
// Authoring holder that marks the root of the rope template; it holds nothing.
#include "engine/scene/Component.h"

namespace game {

class RopeStub : public engine::Component {};

}  // namespace game
