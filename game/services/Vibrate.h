#pragma once
// Asks the host activity for short or long vibrations through its static vibrate(long),
// fire-and-forget; each request is also traced as "vibrate MS". Sends nothing while the
// player has switched vibration off. Keeps the two lengths,
// 10 and 500 ms until the boot hands over the settings' values. Found in the scene or made
// on "singletones" at first use.
#include <cstdint>
#include <string>

#include "game/core/MonoSingleton.h"
#include "game/services/HostActivity.h"

namespace game {

class Vibrate : public MonoSingleton<Vibrate> {
 public:
  static void SetTime(int64_t shortMillSec, int64_t longMillSec);
  static void Short();
  static void Long();

  static int64_t shortMillSec();
  static int64_t longMillSec();

 private:
  void Send(int64_t millSec) const;

  int64_t _shortMillSec = 10;
  int64_t _longMillSec = 500;
  std::string _class{HostActivity::className};  // target of the calls
};

}  // namespace game
