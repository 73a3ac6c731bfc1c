// The player's switches as the vantorel binary honours them, from a store written before the
// run: vibration off sends no vibration (and traces none) in a played stage, sound and music
// off leave the mixed output of a stage silent (SDL's disk audio driver writes what the player
// would hear).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "tests/app/BinaryRun.h"

namespace {

using apptest::Outcome;

class SettingRunTest : public apptest::BinaryTest {
 protected:
  // A data folder whose store holds these integers, as a player's earlier run left it.
  std::string Stored(const std::vector<std::pair<std::string, int>>& values) {
    const std::string dir = FreshDataDir();
    engine::PrefStore store(dir);
    for (const auto& [key, value] : values) store.SetInt(key, value);
    return dir;
  }
  // The samples the mixer wrote during a run of `args`, its sound going to a file.
  std::vector<int16_t> Mixed(const std::string& args, Outcome* run) {
    const std::string file = File("audio" + std::to_string(++_runs) + ".raw");
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    *run = Vantorel(args);
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  int _runs = 0;
};

constexpr const char* kPlay = "--headless --play 2 --autoplay --frames 3000 --trace";

}  // namespace

TEST_F(SettingRunTest, VibrationOffSendsNoVibrationOnBoardHits) {
  const Outcome fresh = Vantorel(std::string(kPlay) + " --data-dir " + FreshDataDir());
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_GT(fresh.Count("vibrate", ""), 0) << "stage 2's boards vibrate with nothing stored";

  const Outcome off = Vantorel(std::string(kPlay) + " --data-dir " + Stored({{"vibrate", 0}}));
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(off.Count("vibrate", ""), 0);
  EXPECT_GT(off.Count("stage", "load 2"), 0) << "the stage was played all the same";
  EXPECT_EQ(off.Count("evt", "settingChg"), 0) << "nothing was changed by the run";
}

TEST_F(SettingRunTest, SoundAndMusicOffMixSilence) {
  constexpr const char* kStage = "--headless --play 2 --autoplay --frames 900 --trace";
  Outcome run;
  const std::vector<int16_t> heard =
      Mixed(std::string(kStage) + " --data-dir " + FreshDataDir(), &run);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_GT(heard.size(), 4000u) << "the disk driver wrote nothing";
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; }))
      << "a stage with nothing stored is heard";

  const std::vector<int16_t> quiet =
      Mixed(std::string(kStage) + " --data-dir " + Stored({{"audio", 0}, {"music", 0}}), &run);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_GT(quiet.size(), 4000u) << "the disk driver wrote nothing";
  EXPECT_GT(run.Count("stage", "load 2"), 0);
  EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](int16_t s) { return s == 0; }));
}
