#include "game/runs/RunStamp.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/BitHash.h"
#include "engine/core/EnumName.h"
#include "engine/core/Json.h"
#include "engine/core/Loop.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/core/Setting.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/StagePhysicsMaterial.h"

namespace game {
namespace {

constexpr glm::vec2 kDesign{750, 1350};
// No play file comes near this; a bigger one is not read whole.
constexpr size_t kMaxStageBytes = size_t{64} << 20;

// A --fixed-dt written with seven digits, 0.0166667, is this far from 1/60 s.
constexpr float kRunTickSlack = 1e-6f;

// The bytes of the resource file `path`; false (with `error`) when it cannot be read.
bool ReadFile(const std::string& path, std::string& bytes, std::string* error) {
  const auto file = engine::Resources::Resolve(path, error);
  if (!file) return false;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("{} cannot be read: {}", path, std::strerror(errno));
    return false;
  }
  char buffer[1 << 14];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxStageBytes) {
      if (error) *error = fmt::format("{} is larger than 64 MB", path);
      return false;
    }
  }
  return true;
}

// Adds to `files` each template that a node of `json` instances, once.
void AddInstanced(const engine::Json& json, std::vector<std::string>& files) {
  if (json.is_object()) {
    if (auto it = json.find("template"); it != json.end() && it->is_string()) {
      const std::string file = it->get<std::string>() + ".json";
      if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
  }
  if (json.is_structured())
    for (const engine::Json& child : json) AddInstanced(child, files);
}

float Fit(glm::vec2 screenSize) {
  const float k = std::min(screenSize.x / kDesign.x, screenSize.y / kDesign.y);
  return k > 0 && std::isfinite(k) ? k : 1.0f;
}

}  // namespace

std::vector<std::string> RunStamp::PlayFiles(uint32_t stage) {
  std::vector<std::string> files = {fmt::format("stages/stage{}.json", stage), "stageObj/role.json",
                                    "stageObj/rope.json"};
  for (StagePhysicsMaterial m : engine::EnumMembers<StagePhysicsMaterial>())
    if (m != StagePhysicsMaterial::none)
      files.push_back(fmt::format("physicsMat/{}.json", engine::EnumName(m)));
  // The templates the stage and the hero's and rope's instance, and the ones they instance.
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].rfind("physicsMat/", 0) == 0) continue;
    std::string bytes;
    if (!ReadFile(files[i], bytes, nullptr)) continue;
    const std::optional<engine::Json> json = engine::ParseJson(bytes, files[i], nullptr);
    if (!json) continue;
    AddInstanced(*json, files);
  }
  return files;
}

std::optional<uint32_t> RunStamp::StageHash(uint32_t stage, std::string* error) {
  uint64_t h = engine::kBitHashSeed;
  bool first = true;
  for (const std::string& file : PlayFiles(stage)) {
    std::string bytes;
    std::string why;
    const bool read = ReadFile(file, bytes, &why);
    if (!read && first) {
      if (error) *error = why;
      return std::nullopt;
    }
    first = false;
    h = engine::HashBytes(h, file);
    h = engine::HashBytes(h, read ? std::string_view(bytes) : std::string_view("\0missing", 8));
  }
  return engine::FoldHash(h);
}

uint32_t RunStamp::SettingsHash(const Setting& s) {
  uint64_t h = engine::kBitHashSeed;
  for (const float f :
       {s.ropeShotLen, s.minRopeLen, s.hookForce, s.gravity.x, s.gravity.y, s.buddySpeed,
        s.buddyAngle, engine::Time::fixedDeltaTime(), s.hangMaxRotate, s.rotateMult,
        s.maxBoardMidVelocity, s.maxBoardSmallVelocity, s.passTime, s.passTimeScale,
        s.passCameraScale, s.leftEdge, s.rightEdge, s.cameraSpeedAdjust})
    h = engine::HashBits(h, f);
  for (const uint32_t n :
       {s.startStage, static_cast<uint32_t>(s.repeatStage), static_cast<uint32_t>(s.superMode)})
    h = engine::HashBits(h, n);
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

bool RunStamp::IsRunTick(float seconds) {
  return std::fabs(seconds - engine::Loop::kTickSeconds) <= kRunTickSlack;
}

uint64_t RunStamp::CurrentTick() { return engine::Time::tickCount(); }

glm::ivec2 RunStamp::ToDesign(glm::vec2 screen, glm::vec2 screenSize) {
  const glm::vec2 d = screen / Fit(screenSize);
  return {static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))};
}

glm::vec2 RunStamp::ToScreen(glm::ivec2 design, glm::vec2 screenSize) {
  return glm::vec2(design) * Fit(screenSize);
}

}  // namespace game
