#pragma once
// The fail line of a stage. Placeholder; the stage pieces replace it.
#include "engine/scene/Component.h"

namespace game {

class FailLine : public engine::Component {};

}  // namespace game
