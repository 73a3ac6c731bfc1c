/*
 * Finds the stored plan for one stage and refuses it unless it still fits. For reads and parses
 * the whole file anew on each call, picks the entry by stage number, parses its plan, then
 * compares the stored fingerprint with one worked out at that moment. A failure at any step ends
 * in nullopt, and the fault lines go through one set of lines already said, the only state kept
 * between calls.
 */
#include "game/autoplay/StagePlans.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/autoplay/AutoPilot.h"
#include "game/core/InForce.h"
#include "game/runs/RunStamp.h"

namespace game {
namespace {

// The file holds a hundred short lines; anything near this is not ours.
constexpr uintmax_t kMaxBytes = uintmax_t{1} << 20;

// The file is read at each stage a demo plays: what is wrong with it is said once a run.
template <typename... Args>
void Say(fmt::format_string<Args...> format, Args&&... args) {
  // Keyed by the finished line, not the format, so the same fault in two stages is logged once for
  // each.
  static std::set<std::string> said;
  std::string line = fmt::format(format, std::forward<Args>(args)...);
  if (said.insert(line).second) engine::Log("{}", line);
}

std::optional<engine::Json> ReadPlans() {
  const auto file = engine::Resources::Resolve(StagePlans::kPath, nullptr);
  std::error_code ec;
  // A missing file is an ordinary case and gives no log line. The error_code overloads keep file
  // system errors from throwing.
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
  // When the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
  // here as well.
  if (std::filesystem::file_size(*file, ec) > kMaxBytes) {
    Say("{}: larger than 1 MB; the built-in player searches", StagePlans::kPath);
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Say("{} cannot be read: {}; the built-in player searches", StagePlans::kPath,
        std::strerror(errno));
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(text, StagePlans::kPath, &error);
  // After a parse error json is empty, so the return at the end still yields nothing.
  if (!json) {
    Say("{}; the built-in player searches", error);
  } else if (!json->is_object()) {
    Say("{}: expected an object of plans by stage number, got {}; the built-in player "
        "searches",
        StagePlans::kPath, engine::ShownJson(*json));
    return std::nullopt;
  }
  return json;
}

}  // namespace

std::optional<std::string> StagePlans::Fingerprint(uint32_t stage) {
  const std::optional<uint32_t> files = RunStamp::StageHash(stage, nullptr);
  if (!files) return std::nullopt;
  // Zero padding keeps both halves at least eight digits, 0x1f becoming 0000001f, because plans
  // are matched by comparing this text exactly.
  return fmt::format("{:08x}-{:08x}", *files, RunStamp::SettingsHash(SettingInForce()));
}

std::optional<std::vector<int>> StagePlans::For(uint32_t stage) {
  const std::optional<engine::Json> plans = ReadPlans();
  if (!plans) return std::nullopt;
  const auto it = plans->find(std::to_string(stage));
  if (it == plans->end()) return std::nullopt;
  const engine::Json& entry = *it;
  // A member that is absent or not a string reads as empty text, so a malformed entry reaches the
  // single check below instead of failing at the lookup. The object test has to come first.
  const auto text = [&](const char* member) -> std::string {
    if (!entry.is_object() || !entry.contains(member) || !entry[member].is_string()) return {};
    return entry[member].get<std::string>();
  };
  const std::string fingerprint = text("fingerprint");
  const std::optional<std::vector<int>> plan = AutoPilot::ParsePlan(text("plan"));
  if (fingerprint.empty() || !plan) {
    Say("{}: /{}: expected a fingerprint and a plan of timings, got {}; the built-in "
        "player searches",
        kPath, stage, engine::ShownJson(entry));
    return std::nullopt;
  }
  // An empty optional equals no string, so a stage that cannot be hashed now also ends here,
  // logged as "none".
  if (fingerprint != Fingerprint(stage)) {
    Say("{}: stage {}'s plan was found on another version of the stage or the settings "
        "({}, now {}); the built-in player searches",
        kPath, stage, engine::ShownText(fingerprint), Fingerprint(stage).value_or("none"));
    return std::nullopt;
  }
  return plan;
}

}  // namespace game
