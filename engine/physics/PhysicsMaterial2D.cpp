/*
 * Loads a physics material from a JSON file and holds the shared default one. Load stops at the
 * first fault, puts the reason in error when one is given and returns null, so no half-filled
 * material gets out.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <fmt/format.h>

#include "engine/core/Json.h"

namespace engine {

// Built on the first call; later calls return the same object.
const PhysicsMaterial2D& PhysicsMaterial2D::Default() {
  static const PhysicsMaterial2D material;
  return material;
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Load(const Resources::Request& r,
                                                           std::string* error) {
  std::string file = r.path + ".json";
  std::string text;
  std::string reason;
  if (!ReadFile(r.file.string() + ".json", text, &reason)) {
    if (error) *error = ReadFailure("physics material", r.path, reason);
    return nullptr;
  }
  auto json = ParseJson(text, file, error);
  if (!json) return nullptr;
  auto fail = [&](const std::string& what) {
    if (error) *error = fmt::format("{}: {}", file, what);
    return nullptr;
  };
  if (!json->is_object()) return fail("expected an object with friction and bounciness");
  auto material = std::make_shared<PhysicsMaterial2D>();
  for (auto& [key, value] : json->items()) {
    // Members missing from the file keep their defaults, so {} gives friction 0.4 and bounciness
    // 0.
    float* target = key == "friction"     ? &material->_friction
                    : key == "bounciness" ? &material->_bounciness
                                          : nullptr;
    // Rejecting unknown keys keeps a misspelt member from silently leaving the default in force.
    if (!target)
      return fail(fmt::format("/{}: unknown member (expected friction or bounciness)", key));
    float v = 0;
    if (!ReadFloat(value, v) || v < 0)
      return fail(fmt::format("/{}: expected a number, 0 or more (up to {}), got {}", key,
                              kMaxAssetNumber, ShownJson(value)));
    *target = v;
  }
  return material;
}

}  // namespace engine
