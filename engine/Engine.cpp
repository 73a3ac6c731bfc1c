#include "engine/Engine.h"

namespace engine {

void RegisterEngineComponents() {}

}  // namespace engine
