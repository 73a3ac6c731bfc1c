#pragma once
// A 2D physics material: friction and bounciness shared by every collider that uses it.
// Loaded from "physicsMat/NAME" (a .json file {"friction": 0.4, "bounciness": 0.5}).
// When two colliders touch, their frictions combine as the geometric mean and their
// bouncinesses as the larger of the two. A loaded material is shared and read-only.
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

class PhysicsMaterial2D {
 public:
  PhysicsMaterial2D() = default;
  PhysicsMaterial2D(float friction, float bounciness)
      : _friction(friction), _bounciness(bounciness) {}

  // Coulomb friction coefficient, 0 or more.
  float friction() const { return _friction; }
  // Restitution: 0 no bounce, 1 a perfectly elastic bounce.
  float bounciness() const { return _bounciness; }

  // What a collider uses when neither it nor its body names a material.
  static const PhysicsMaterial2D& Default();

  static std::shared_ptr<PhysicsMaterial2D> Load(const Resources::Request& request,
                                                 std::string* error);

 private:
  float _friction = 0.4f;
  float _bounciness = 0;
};

}  // namespace engine
