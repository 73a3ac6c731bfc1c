/*
 * Each node is moved on its own if it is set, and without a stub the fields keep what they held.
 */
#include "game/stage/SuccLine.h"

#include "game/core/BaseFunc.h"
#include "game/stage/SuccLineStub.h"

namespace game {

void SuccLine::Init() {
  if (const SuccLineStub* stub = GetComponent<SuccLineStub>()) {
    _shadow = stub->_shadow;
    _sprite = stub->_sprite;
  }
  if (_shadow) BaseFunc::ChgLayer(_shadow.get(), LayerName::stage, true);
  if (_sprite) BaseFunc::ChgLayer(_sprite.get(), LayerName::stage, true);
}

}  // namespace game
