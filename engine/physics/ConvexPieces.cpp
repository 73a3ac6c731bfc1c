/*
 * Cleans a polygon's outline, turns it counter-clockwise and cuts it into convex pieces.
 * Near-duplicate and collinear corners go first, because the later tests rely on turns with a
 * clear sign. A convex outline becomes a fan around its first corner; any other is clipped ear by
 * ear into triangles.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise corners: the unit square gives 1, or -1 when listed
// clockwise.
float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Box2D refuses a piece whose area is next to nothing.
constexpr float kMinArea = 1e-5f;

bool Convex(const std::vector<glm::vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kMinArea) return false;
  return true;
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside and so blocks the ear.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::vector<glm::vec2>> ConvexPieces(std::vector<glm::vec2> points, float weld) {
  // Weld corners closer than Box2D's own welding distance, and collinear corners.
  std::vector<glm::vec2> p;
  for (glm::vec2 q : points)
    if (p.empty() || glm::distance(p.back(), q) > weld) p.push_back(q);
  while (p.size() > 1 && glm::distance(p.front(), p.back()) <= weld) p.pop_back();
  // Removing a corner can make its neighbours collinear in turn, so passes repeat until one
  // removes nothing.
  for (bool again = true; again && p.size() >= 3;) {
    again = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      glm::vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      if (std::abs(Cross(a, b, c)) <= kMinArea * 0.1f) {
        p.erase(p.begin() + static_cast<long>(i));
        again = true;
      }
    }
  }
  std::vector<std::vector<glm::vec2>> pieces;
  if (p.size() < 3) return pieces;
  float area = SignedArea(p);
  if (std::abs(area) < kMinArea) return pieces;
  if (area < 0) std::reverse(p.begin(), p.end());

  if (Convex(p)) {
    // A fan of pieces of at most kMaxCorners corners, all sharing the first corner.
    for (size_t i = 1; i + 1 < p.size(); i += kMaxCorners - 2) {
      // With 10 corners, i = 1 gives corners 0 to 7, then i = 7 gives 0, 7, 8 and 9; both pieces
      // share the cut from 0 to 7.
      std::vector<glm::vec2> piece{p[0]};
      for (size_t k = i; k < p.size() && k < i + kMaxCorners - 1; ++k) piece.push_back(p[k]);
      if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
  }

  // Ear clipping into triangles.
  std::vector<size_t> left(p.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
             ic = left[(i + 1) % left.size()];
      glm::vec2 a = p[ia], b = p[ib], c = p[ic];
      // A reflex or nearly flat corner cannot be an ear of a counter-clockwise outline.
      if (Cross(a, b, c) <= kMinArea) continue;
      bool ear = true;
      for (size_t k : left)
        if (k != ia && k != ib && k != ic && InsideTriangle(p[k], a, b, c)) {
          ear = false;
          break;
        }
      if (!ear) continue;
      pieces.push_back({a, b, c});
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
      // The erase shifted the positions in left, so the scan starts afresh.
      break;
    }
    if (!clipped) return pieces;  // crosses itself
  }
  if (Cross(p[left[0]], p[left[1]], p[left[2]]) > kMinArea)
    pieces.push_back({p[left[0]], p[left[1]], p[left[2]]});
  return pieces;
}

}  // namespace engine
