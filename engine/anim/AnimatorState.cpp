/*
 * Turns the JSON form of an animation state into a checked AnimatorState and works out how long a
 * state lasts. Read refuses unknown members, then fills a local state member by member, with
 * ReadKeys handling the four key tracks, and hands it over only when everything has passed. On
 * failure it returns false and `expected` describes what was wanted. A state read this way has a
 * frame rate above 0 and tracks in time order, which Length and the track sampling rely on without
 * testing.
 */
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
  // An empty array is refused, because a track without keys already stands for an absent member.
  if (!j.is_array() || j.empty()) return expected = what, false;
  KeyTrack<V> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    float time = 0;
    // Equal times are allowed and make a jump: with keys [0, 0], [1, 5], [1, 9] the value nears 5
    // just before 1 s and is 9 at 1 s.
    const bool ok = key.is_array() && key.size() == 2 && ReadFloat(key[0], time) && time >= 0.0f &&
                    (keys.times.empty() || time >= keys.times.back());
    V value{};
    if (!ok || !read(key[1], value)) return expected = fmt::format("[{}]: {}", i, what), false;
    // Both lists grow together, and only after the value has been read, so they keep the same
    // length.
    keys.times.push_back(time);
    keys.values.push_back(value);
  }
  track = std::move(keys);
  return true;
}

}  // namespace

float AnimatorState::Length() const {
  // A given 0 counts as a length; only a negative one falls through to the keys and frames. A
  // length shorter than the keys cuts them off.
  if (length >= 0.0f) return length;
  float end = std::max({position.End(), scale.End(), rotation.End(), alpha.End()});
  // Six frames at 4 fps last 1.5 s, which wins over a track whose last key is at 1 s.
  if (!frames.empty()) end = std::max(end, static_cast<float>(frames.size()) / fps);
  return end;
}

bool FieldCodec<AnimatorState>::Read(const Json& j, AnimatorState& out, BindContext& ctx,
                                     std::string& expected) {
  static const std::set<std::string, std::less<>> kKeys{"name",     "loop",  "fps",      "frames",
                                                        "position", "scale", "rotation", "alpha",
                                                        "length",   "rounds"};
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
      j["name"].get<std::string>().empty())
    return expected = "a state object with a \"name\"", false;
  // Without this check a misspelt member would be dropped silently and leave its default in force.
  for (auto& [key, unused] : j.items())
    if (!kKeys.count(key))
      return expected = fmt::format(
                 "a state without \"{}\" (its members: name, loop, fps, frames, "
                 "position, scale, rotation, alpha, length, rounds)",
                 key),
             false;
  AnimatorState s;
  s.name = j["name"].get<std::string>();
  // Puts the state and member names before the inner message and returns false, so a caller can
  // return the result directly.
  const auto fail = [&](const char* member, const std::string& what) {
    expected = fmt::format("state \"{}\" with \"{}\" {}", s.name, member, what);
    return false;
  };
  std::string inner;
  if (j.contains("loop") && !FieldCodec<bool>::Read(j["loop"], s.loop, ctx, inner))
    return fail("loop", inner);
  // A frame rate far below 1/s would make a frame index beyond any int.
  if (j.contains("fps") && !(ReadFloat(j["fps"], s.fps) && s.fps >= kMinExtent))
    return fail("fps", fmt::format("a number above 0 ({} to {})", kMinExtent, kMaxAssetNumber));
  if (j.contains("length") && !(ReadFloat(j["length"], s.length) && s.length >= 0.0f))
    return fail("length", fmt::format("a number of seconds, 0 to {}", kMaxAssetNumber));
  // The integer test comes first, so 2.5 is refused instead of being cut to 2. The upper bound
  // lets the value fit an int.
  if (j.contains("rounds") &&
      !(j["rounds"].is_number_integer() && j["rounds"].get<int64_t>() >= 0 &&
        j["rounds"].get<int64_t>() <= 1000000))
    return fail("rounds", "a whole number of rounds, 0 (for ever) to 1000000");
  if (j.contains("rounds")) s.rounds = static_cast<int>(j["rounds"].get<int64_t>());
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
      float k = 1;
      // A single number sets all three axes: 2 becomes (2, 2, 2).
      if (v.is_number()) return ReadFloat(v, k) && (out3 = glm::vec3(k), true);
      std::string ignored;
      glm::vec3 p{1.0f};
      if (!FieldCodec<glm::vec3>::Read(v, p, ctx, ignored)) return false;
      // With only x and y given, z must stay neutral: [1.1, 0.9] becomes (1.1, 0.9, 1).
      if (v.size() == 2) p.z = 1.0f;
      out3 = p;
      return true;
    };
    if (!ReadKeys(j["scale"], s.scale, readScale, "a number or [x, y(, z)]", inner))
      return fail("scale", inner);
  }
  if (j.contains("rotation") && !ReadKeys(j["rotation"], s.rotation, ReadFloat, "degrees", inner))
    return fail("rotation", inner);
  if (j.contains("alpha")) {
    const auto readAlpha = [](const Json& v, float& a) {
      // Values outside 0 to 1 are refused, not clamped.
      return ReadFloat(v, a) && a >= 0.0f && a <= 1.0f;
    };
    if (!ReadKeys(j["alpha"], s.alpha, readAlpha, "alpha from 0 to 1", inner))
      return fail("alpha", inner);
  }
  // Reached only when every member is valid, so a failed read leaves `out` as it was.
  out = std::move(s);
  return true;
}

}  // namespace engine
