#include "engine/anim/AnimatorState.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace engine {
namespace {

// [[time, value], ...] with rising times from 0; `read` reads one value.
template <typename V, typename ReadValue>
bool ReadKeys(const Json& j, KeyTrack<V>& track, ReadValue read, const char* valueKind,
              std::string& expected) {
  const std::string what =
      fmt::format("an array of [seconds, {}] keys in rising time order", valueKind);
  if (!j.is_array() || j.empty()) return expected = what, false;
  KeyTrack<V> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    const bool ok = key.is_array() && key.size() == 2 && key[0].is_number() &&
                    key[0].get<float>() >= 0.0f &&
                    (keys.times.empty() || key[0].get<float>() >= keys.times.back());
    V value{};
    if (!ok || !read(key[1], value)) return expected = fmt::format("[{}]: {}", i, what), false;
    keys.times.push_back(key[0].get<float>());
    keys.values.push_back(value);
  }
  track = std::move(keys);
  return true;
}

bool ReadNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

}  // namespace

float AnimatorState::Length() const {
  if (length >= 0.0f) return length;
  float end = std::max({position.End(), scale.End(), rotation.End(), alpha.End()});
  if (!frames.empty()) end = std::max(end, static_cast<float>(frames.size()) / fps);
  return end;
}

bool FieldCodec<AnimatorState>::Read(const Json& j, AnimatorState& out, BindContext& ctx,
                                     std::string& expected) {
  static const std::set<std::string, std::less<>> kKeys{
      "name", "loop", "fps", "frames", "position", "scale", "rotation", "alpha", "length"};
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
      j["name"].get<std::string>().empty())
    return expected = "a state object with a \"name\"", false;
  for (auto& [key, unused] : j.items())
    if (!kKeys.count(key))
      return expected = fmt::format(
                 "a state without \"{}\" (its members: name, loop, fps, frames, "
                 "position, scale, rotation, alpha, length)",
                 key),
             false;
  AnimatorState s;
  s.name = j["name"].get<std::string>();
  const auto fail = [&](const char* member, const std::string& what) {
    expected = fmt::format("state \"{}\" with \"{}\" {}", s.name, member, what);
    return false;
  };
  std::string inner;
  if (j.contains("loop") && !FieldCodec<bool>::Read(j["loop"], s.loop, ctx, inner))
    return fail("loop", inner);
  if (j.contains("fps") && (!j["fps"].is_number() || j["fps"].get<float>() <= 0.0f))
    return fail("fps", "a number above 0");
  if (j.contains("fps")) s.fps = j["fps"].get<float>();
  if (j.contains("length") && (!j["length"].is_number() || j["length"].get<float>() < 0.0f))
    return fail("length", "a number of seconds, 0 or more");
  if (j.contains("length")) s.length = j["length"].get<float>();
  if (j.contains("frames") && !FieldCodec<std::vector<std::shared_ptr<const Sprite>>>::Read(
                                  j["frames"], s.frames, ctx, inner))
    return fail("frames", inner);
  if (std::find(s.frames.begin(), s.frames.end(), nullptr) != s.frames.end())
    return fail("frames", "sprite paths, not null");

  if (j.contains("position")) {
    const auto readPosition = [&](const Json& v, glm::vec3& p) {
      std::string ignored;
      return FieldCodec<glm::vec3>::Read(v, p, ctx, ignored);
    };
    if (!ReadKeys(j["position"], s.position, readPosition, "[x, y] or [x, y, z]", inner))
      return fail("position", inner);
  }
  if (j.contains("scale")) {
    const auto readScale = [&](const Json& v, glm::vec3& out3) {
      if (v.is_number()) return out3 = glm::vec3(v.get<float>()), true;
      std::string ignored;
      glm::vec3 p{1.0f};
      if (!FieldCodec<glm::vec3>::Read(v, p, ctx, ignored)) return false;
      if (v.size() == 2) p.z = 1.0f;
      out3 = p;
      return true;
    };
    if (!ReadKeys(j["scale"], s.scale, readScale, "a number or [x, y(, z)]", inner))
      return fail("scale", inner);
  }
  if (j.contains("rotation") && !ReadKeys(j["rotation"], s.rotation, ReadNumber, "degrees", inner))
    return fail("rotation", inner);
  if (j.contains("alpha")) {
    const auto readAlpha = [](const Json& v, float& a) {
      return ReadNumber(v, a) && a >= 0.0f && a <= 1.0f;
    };
    if (!ReadKeys(j["alpha"], s.alpha, readAlpha, "alpha from 0 to 1", inner))
      return fail("alpha", inner);
  }
  out = std::move(s);
  return true;
}

}  // namespace engine
