/*
 * Checks that a plain singleton is constructed and initialised on first access, and anew after a
 * reset.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"

using namespace game;

namespace {

int gConstructed = 0;

class Registry : public Singleton<Registry> {
 public:
  Registry() { ++gConstructed; }
  void Init() override { ++inits; }
  static Registry& Get() { return _inst(); }
  int inits = 0;
};

}  // namespace

TEST(Singleton, BuiltOnFirstAccessAndInitialisedOnce) {
  Registry::ResetForTests();
  // Zeroed after the reset, so only constructions made by this test count.
  gConstructed = 0;
  Registry& a = Registry::Get();
  Registry& b = Registry::Get();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(gConstructed, 1);
  EXPECT_EQ(a.inits, 1);

  Registry::ResetForTests();
  EXPECT_EQ(Registry::Get().inits, 1);
  EXPECT_EQ(gConstructed, 2);
}
