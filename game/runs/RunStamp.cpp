/*
 * Computes the two hashes that tie a run to its stage and settings, and converts points between
 * screen and design pixels. Recorder and player both go through these functions, so a press is
 * scaled back by the same rule that scaled it down.
 */
#include "game/runs/RunStamp.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/BitHash.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/core/Setting.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/StagePhysicsMaterial.h"

namespace game {
namespace {

constexpr glm::vec2 kDesign{750, 1350};
// No stage file comes near this; a bigger one is not read whole.
constexpr size_t kMaxStageBytes = size_t{64} << 20;

// The smaller ratio wins, so the whole design fits: 1080 × 1920 gives min(1.44, 1.422) = 1.422. A
// zero, negative or non-finite scale becomes 1, which keeps ToDesign from dividing by zero.
float Fit(glm::vec2 screenSize) {
  const float k = std::min(screenSize.x / kDesign.x, screenSize.y / kDesign.y);
  return k > 0 && std::isfinite(k) ? k : 1.0f;
}

}  // namespace

std::optional<uint32_t> RunStamp::StageHash(uint32_t stage, std::string* error) {
  const std::string path = fmt::format("stages/stage{}.json", stage);
  const auto file = engine::Resources::Resolve(path, error);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("{} cannot be read: {}", path, std::strerror(errno));
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 14];
  // The last, short block makes `read` fail but still has a count, so the second condition keeps
  // the file's tail in the hash.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxStageBytes) {
      if (error) *error = fmt::format("{} is larger than 64 MB", path);
      return std::nullopt;
    }
  }
  return engine::FoldHash(engine::HashBytes(engine::kBitHashSeed, bytes));
}

// Each field is hashed on top of the previous result, so the order of the list is part of the
// hash. Reordering, adding or removing a field changes the value and parts existing runs from
// their settings.
uint32_t RunStamp::SettingsHash(const Setting& s) {
  uint64_t h = engine::kBitHashSeed;
  for (const float f : {s.ropeShotLen, s.minRopeLen, s.hookForce, s.gravity.x, s.gravity.y,
                        s.buddySpeed, s.buddyAngle, engine::Time::fixedDeltaTime()})
    h = engine::HashBits(h, f);
  return engine::FoldHash(h);
}

std::vector<std::string> RunStamp::PieceFiles() {
  std::vector<std::string> files;
  for (const std::string& path : PieceTemplates()) files.push_back(path + ".json");
  for (StagePhysicsMaterial m : engine::EnumMembers<StagePhysicsMaterial>())
    if (m != StagePhysicsMaterial::none)
      files.push_back(fmt::format("physicsMat/{}.json", engine::EnumName(m)));
  return files;
}

uint64_t RunStamp::CurrentTick() { return engine::Time::tickCount(); }

// Rounds to the nearest whole design pixel, so a press may shift by up to half of one on each
// axis.
glm::ivec2 RunStamp::ToDesign(glm::vec2 screen, glm::vec2 screenSize) {
  const glm::vec2 d = screen / Fit(screenSize);
  return {static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))};
}

glm::vec2 RunStamp::ToScreen(glm::ivec2 design, glm::vec2 screenSize) {
  return glm::vec2(design) * Fit(screenSize);
}

}  // namespace game
