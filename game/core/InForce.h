#pragma once
// The settings record in force, or a fresh record's values before the boot published one
// (tests that build a piece or a panel alone), so no reader goes through a null.
#include "game/core/Setting.h"

namespace game {

inline const Setting& SettingInForce() {
  static const Setting defaults;
  const Setting* inst = Setting::Inst();
  return inst ? *inst : defaults;
}

}  // namespace game
