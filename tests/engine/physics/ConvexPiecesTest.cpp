/*
 * Checks the cutting of an outline into convex pieces by properties of the result, not by exact
 * corners. Each piece must be convex, counter-clockwise and within the corner limit, and the
 * pieces' areas must add up to the outline's. Outlines with no usable area must give an empty
 * list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexPieces.h"

using namespace engine;

namespace {

// Shoelace sum: positive for counter-clockwise corners, negative for clockwise ones. The clockwise
// L would give -3, so its case states 3 by hand.
float Area(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// The cross product at each corner must be strictly positive, so collinear or repeated corners
// fail too. An empty list passes, which is why the caller also checks the size.
bool ConvexCcw(const std::vector<glm::vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
  }
  return true;
}

std::vector<glm::vec2> RegularPolygon(int corners, float radius) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < corners; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
    p.push_back(radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return p;
}

TEST(ConvexPieces, CutsIntoConvexPiecesBox2DAcceptsAndKeepsTheArea) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> points;
    float area;
  };
  std::vector<glm::vec2> lShapeClockwise{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // The origin appears three times, (1, 0.0001) is nearer to (1, 0) than the 0.005 passed below,
  // and (0.5, 1) lies on a straight side.
  std::vector<glm::vec2> withDuplicates{{0, 0}, {0, 0},    {1, 0}, {1, 0.0001f},
                                        {1, 1}, {0.5f, 1}, {0, 1}, {0, 0}};
  const Case cases[] = {
      {"L, clockwise", lShapeClockwise, 3},
      {"12-gon", RegularPolygon(12, 1), Area(RegularPolygon(12, 1))},
      {"square with duplicate and collinear corners", withDuplicates, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = ConvexPieces(c.points, 0.005f);
    ASSERT_FALSE(pieces.empty());
    float total = 0;
    for (auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), static_cast<size_t>(kMaxCorners));
      EXPECT_TRUE(ConvexCcw(piece));
      total += Area(piece);
    }
    EXPECT_NEAR(total, c.area, 1e-3);
  }
}

TEST(ConvexPieces, ShapesWithoutAreaGiveNothing) {
  EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 0}, {2, 0}}, 0.005f).empty());
  // A real triangle, but its legs of 0.001 are shorter than the 0.005 passed along.
  EXPECT_TRUE(ConvexPieces({{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0.005f).empty());
  EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 1}}, 0.005f).empty());
}

}  // namespace
