/*
 * Sets up a stage's success line from its authored stub.
 */
#include "game/stage/SuccLine.h"

#include "game/core/BaseFunc.h"
#include "game/stage/SuccLineStub.h"

namespace game {

void SuccLine::Init() {
  // Copied first, because both layer moves below read these references.
  if (const SuccLineStub* stub = GetComponent<SuccLineStub>())
    static_cast<SuccLineDesc&>(*this) = *stub;
  if (_shadow) BaseFunc::ChgLayer(_shadow.get(), LayerName::stage, true);
  if (_sprite) BaseFunc::ChgLayer(_sprite.get(), LayerName::stage, true);
}

}  // namespace game
