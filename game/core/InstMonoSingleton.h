#pragma once
// A singleton component whose instance is public: callers reach it with T::Inst().
#include "game/core/MonoSingleton.h"

namespace game {

template <typename T>
class InstMonoSingleton : public MonoSingleton<T> {
 public:
  static T* Inst() { return MonoSingleton<T>::_inst(); }
};

}  // namespace game
