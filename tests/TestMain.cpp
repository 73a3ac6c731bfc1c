/*
 * Runs the GoogleTest suites after registering the engine's components.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngineComponents();
  return RUN_ALL_TESTS();
}
