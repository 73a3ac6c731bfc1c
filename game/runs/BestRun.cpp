/*
 * Turns a best run into bytes and back, and decides whether a new pass replaces the stored one.
 * Offer looks up the present best through Stored or, for stage 0, StoredShared, compares the two
 * with Better and writes a winning candidate with Pack. Both lookups go through Unpack and treat
 * an unreadable record as none, so that the next offer overwrites it. Numbered stages have raw
 * rows in the preference store, shared stages sealed text under SharedKey.
 */
#include "game/runs/BestRun.h"

#include <fmt/format.h>

#include <bit>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/runs/RunCode.h"
#include "game/runs/Varint.h"

namespace game {
namespace {

// The first byte of each record. Unpack refuses any other value, so a change to the layout in Pack
// needs a new number here.
constexpr uint8_t kRecordVersion = 1;

}  // namespace

std::string BestRun::Pack() const {
  VarintWriter w;
  w.bytes().push_back(static_cast<char>(kRecordVersion));
  w.Put(stars);
  w.PutFixed32(std::bit_cast<uint32_t>(time));
  const std::string code = RunCode::Encode(run);
  w.Put(code.size());
  w.PutBytes(code);
  // The track has no length of its own, so it must stay last: Unpack takes whatever follows the
  // run code as the track.
  w.PutBytes(track);
  return w.bytes();
}

std::optional<BestRun> BestRun::Unpack(std::string_view bytes, std::string* error) {
  VarintReader in(bytes);
  const std::optional<std::string_view> version = in.GetBytes(1);
  if (!version || static_cast<unsigned char>((*version)[0]) != kRecordVersion) {
    if (error) *error = "a record of another version";
    return std::nullopt;
  }
  BestRun best;
  const std::optional<uint64_t> stars = in.Get();
  const std::optional<uint32_t> time = in.GetFixed32();
  const std::optional<uint64_t> length = in.Get();
  const std::optional<std::string_view> code =
      length && *length <= in.left() ? in.GetBytes(*length) : std::nullopt;
  // Testing `code` alone for the fields before it counts on VarintReader failing each read after a
  // failed one. Three is the most StageStars::count() gives, 1 + 1 + 1.
  if (!code || *stars > 3) {
    if (error) *error = "a damaged record";
    return std::nullopt;
  }
  std::optional<Run> run = RunCode::Decode(*code, error);
  if (!run) return std::nullopt;
  best.run = std::move(*run);
  best.stars = static_cast<uint32_t>(*stars);
  best.time = std::bit_cast<float>(*time);
  best.track = std::string(bytes.substr(bytes.size() - in.left()));
  return best;
}

bool BestRun::Better(const BestRun& a, const BestRun& b) {
  if (a.stars != b.stars) return a.stars > b.stars;
  return a.time < b.time;
}

std::optional<BestRun> BestRun::Stored(uint32_t stage) {
  // The store numbers its rows with int32_t; a larger stage would not fit the cast below.
  if (stage > static_cast<uint32_t>(INT32_MAX)) return std::nullopt;
  const std::string* bytes = engine::PrefStore::Main().GetRun(static_cast<int32_t>(stage));
  if (!bytes) return std::nullopt;
  std::string error;
  std::optional<BestRun> best = Unpack(*bytes, &error);
  if (best && best->run.stage != stage) error = "a record of another stage";
  if (!error.empty()) {
    engine::Log("runs: the best run of stage {} cannot be read ({}); the next pass replaces it",
                stage, error);
    return std::nullopt;
  }
  return best;
}

std::string BestRun::SharedKey(uint32_t hash) { return fmt::format("sharedRun.{:08x}", hash); }

std::optional<BestRun> BestRun::StoredShared(uint32_t hash) {
  const std::string key = SharedKey(hash);
  if (!engine::PrefStore::Main().HasKey(key)) return std::nullopt;
  std::string error;
  std::optional<BestRun> best;
  // Sealed, so that the bytes keep to letters in a text field and a damaged one is known.
  if (const auto bytes = RunCode::Unseal(engine::PrefStore::Main().GetString(key, ""), &error))
    best = Unpack(*bytes, &error);
  if (best && (best->run.stage != 0 || best->run.stageHash != hash))
    error = "a record of another stage";
  if (!error.empty()) {
    engine::Log(
        "runs: the best run of shared stage {:08x} cannot be read ({}); the next pass "
        "replaces it",
        hash, error);
    return std::nullopt;
  }
  return best;
}

// A tie keeps the stored run, since Better is strict: 3 stars in 20.5 s do not replace 3 stars in
// 20.5 s. A stored run with another stage or settings hash gives way even to a worse candidate.
bool BestRun::Offer(const BestRun& candidate) {
  const uint32_t stage = candidate.run.stage;
  if (stage > static_cast<uint32_t>(INT32_MAX)) return false;
  const bool shared = stage == 0;
  const std::optional<BestRun> stored =
      shared ? StoredShared(candidate.run.stageHash) : Stored(stage);
  // A best of another version of the stage or its settings is no measure any more.
  if (stored && stored->run.stageHash == candidate.run.stageHash &&
      stored->run.settingsHash == candidate.run.settingsHash && !Better(candidate, *stored))
    return false;
  if (shared) {
    engine::PrefStore::Main().SetString(SharedKey(candidate.run.stageHash),
                                        RunCode::Seal(candidate.Pack()));
  } else {
    engine::PrefStore::Main().SetRun(static_cast<int32_t>(stage), candidate.Pack());
  }
  return true;
}

}  // namespace game
