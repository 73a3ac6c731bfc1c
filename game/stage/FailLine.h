#pragma once
// Marks the fail line of a stage; it has no behaviour. The loader records its position and a
// free hero fails when its y falls to it.
#include "engine/scene/Component.h"

namespace game {

class FailLine : public engine::Component {};

}  // namespace game
