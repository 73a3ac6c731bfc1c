/*
 * Checks how a list of names becomes a draw order: a name's order is its index once repeats are
 * dropped and "Default" is present.
 */
#include <gtest/gtest.h>

#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

TEST(SortingLayers, DefaultIsAlwaysPresent) {
  EXPECT_EQ(SortingLayers().Names(), std::vector<std::string>{"Default"});
  // Not named: put first. Named: kept where the list puts it.
  EXPECT_EQ(SortingLayers({"bg", "fg"}).Names(), (std::vector<std::string>{"Default", "bg", "fg"}));
  const SortingLayers layers({"bg", "Default", "bg", "fg"});
  EXPECT_EQ(layers.Names(), (std::vector<std::string>{"bg", "Default", "fg"}));
  EXPECT_EQ(layers.Order("bg"), 0);
  EXPECT_EQ(layers.Order("Default"), 1);
  EXPECT_EQ(layers.Order("fg"), 2);
}

TEST(SortingLayers, UnknownNameSortsAsDefault) {
  // "Default" sits at index 1 here, so falling back to it differs from merely returning 0.
  const SortingLayers layers({"bg", "Default"});
  EXPECT_EQ(layers.Order("nope"), 1);
  EXPECT_EQ(layers.Find("nope"), std::nullopt);
  EXPECT_EQ(layers.Find("bg"), 0);
}

}  // namespace
}  // namespace engine
