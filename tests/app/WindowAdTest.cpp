// Ads as a player meets them: the vantorel binary in a real 375 × 675 window under Xvfb,
// real mouse input through xdotool, the desktop ad simulator, and real mixing through SDL's
// disk audio driver, whose output file shows what the player would hear. An interstitial
// after repeated failures, the three rewarded videos (skip a stage, add a star, unlock a
// skin) with their rewards in the preference store, the same buttons with no fill, and the
// sound going quiet while a video is on screen.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/WindowHarness.h"
#include "engine/audio/AudioDevice.h"
#include "tests/support/ScreenPoints.h"

namespace {

using namespace window_harness;
using testsupport::Point;

// The mixer's output: signed 16-bit samples (its default format), interleaved channels.
constexpr uintmax_t kBytesPerSecond =
    uintmax_t(engine::AudioDevice::frequency) * engine::AudioDevice::outputChannels * 2;

// Whether a stored owned-skins record ({"skins":[1,3]}) lists `skin`.
bool ListsSkin(const std::string& ownSkins, int skin) {
  const auto record = nlohmann::json::parse(ownSkins, nullptr, false);
  if (!record.is_object() || !record.contains("skins") || !record["skins"].is_array()) return false;
  const auto& skins = record["skins"];
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

// Integer rows of the preference store.
using Rows = std::vector<std::pair<std::string, long>>;

class WindowAdTest : public WindowHarness {
 protected:
  void SetUp() override {
    WindowHarness::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!OnPath("sqlite3")) GTEST_SKIP() << "the sqlite3 tool is missing";
  }

  fs::path Store() const { return fs::path(DataDir()) / "prefs.sqlite"; }
  fs::path AudioFile() const { return _dir / "audio.raw"; }

  // A store made by a first short headless run, then these rows written into it.
  void Seed(const Rows& rows) {
    const std::string boot = "SDL_AUDIODRIVER=dummy " + _bin +
                             " --headless --frames 2 --data-dir " + DataDir() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(boot.c_str()), 0) << boot;
    std::string sql;
    for (const auto& [key, value] : rows)
      sql += "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES('" + key + "', " +
             std::to_string(value) + ", NULL);";
    ASSERT_EQ(std::system(("sqlite3 " + Store().string() + " \"" + sql + "\"").c_str()), 0);
  }
  // A stored value as text (integer or string), "" when the key is absent.
  std::string Pref(const std::string& key) const {
    std::string value =
        Shell("sqlite3 " + Store().string() +
              " \"SELECT coalesce(int_value, str_value) FROM prefs WHERE key = '" + key + "'\"");
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  // The game on the home panel, its sound mixed into AudioFile(), ads loaded.
  void Boot(std::vector<std::string> args) {
    StartGame(args, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", AudioFile().string()}},
              AudioFile());
    ASSERT_GE(_trace->WaitFor("panel open mainPanel", 0, 30s), 0) << _trace->All();
    FindWindow();
    ASSERT_GE(_trace->WaitFor("evt adInterAvailChg", 0, 20s), 0) << _trace->All();
    std::this_thread::sleep_for(1s);
  }

  // Line indices of `needles`: the first found from line `from` on, each other one after the
  // one before; stops at the first one missing (-1).
  std::vector<int> InOrder(const std::vector<std::string>& needles, int from,
                           std::chrono::seconds timeout = 20s) {
    std::vector<int> found;
    for (const std::string& needle : needles) {
      const int at = _trace->WaitFor(needle, size_t(from), timeout);
      found.push_back(at);
      if (at < 0) break;
      from = at + 1;
    }
    return found;
  }
  // The trace from `from` on has `needles` in this order, all in one frame.
  void ExpectSameFrame(const std::vector<std::string>& needles, int from) {
    const std::vector<int> at = InOrder(needles, from);
    ASSERT_GE(at.back(), 0) << needles[at.size() - 1] << "\n" << _trace->All();
    for (size_t i = 1; i < at.size(); ++i)
      EXPECT_EQ(FrameOf(at[i]), FrameOf(at[0])) << needles[i] << "\n" << _trace->All();
  }

  // What the mixer wrote while the video between trace lines `shown` (adShow) and `hidden`
  // (adHide) was on screen, with a second before and two after: sound before and after, and
  // a run of zero samples of at least 1.5 s inside. The file positions are the file's sizes
  // when those lines arrived, so no clock of the game or the test is compared.
  void ExpectQuietWhileShown(int shown, int hidden) {
    const uintmax_t start = _trace->WatchedSize(shown);
    const uintmax_t end = _trace->WatchedSize(hidden);
    const uintmax_t before = kBytesPerSecond, margin = 2 * kBytesPerSecond;
    ASSERT_GT(start, before) << "no sound mixed before the video";
    ASSERT_GT(end, start);
    for (int i = 0; i < 200 && SizeOf(AudioFile()) < end + margin; ++i)
      std::this_thread::sleep_for(100ms);
    ASSERT_GE(SizeOf(AudioFile()), end + margin) << "the mixer stopped writing";

    std::ifstream in(AudioFile(), std::ios::binary);
    const uintmax_t from = (start - before) & ~uintmax_t(3);
    std::vector<int16_t> samples((end + margin - from) / 2);
    in.seekg(std::streamoff(from));
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    ASSERT_TRUE(in) << "cannot read " << AudioFile();
    const auto at = [&](uintmax_t offset) { return samples.begin() + long((offset - from) / 2); };
    const auto nonZero = [](int16_t s) { return s != 0; };

    EXPECT_TRUE(std::any_of(at(from), at(start), nonZero)) << "silent before the video";
    EXPECT_TRUE(std::any_of(at(end), samples.end(), nonZero)) << "silent after the video";
    size_t longest = 0, run = 0;
    for (auto s = at(start); s != at(end); ++s) {
      run = *s == 0 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_GE(double(longest) * 2 / double(kBytesPerSecond), 1.5)
        << "the longest silence (s) while the video was up for "
        << double(end - start) / double(kBytesPerSecond) << " s";
  }

  // A clean end of the game: the loop stops and the app shuts down with status 0.
  void Quit() {
    const int status = StopGame();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  }
};

// Two failures of stage 1 with no press bring an interstitial, counted when it shows.
TEST_F(WindowAdTest, InterstitialAfterTheSecondFailureCountsWhenShown) {
  Boot({"--setting", "showAdDeadNum=2", "--setting", "maxNoInterADStage=0"});
  ASSERT_TRUE(TapUntil("home.start", "stage load 1")) << _trace->All();
  const int load = _trace->Find("stage load 1");
  const std::vector<int> at = InOrder({"stage fail 1", "stage fail 1", "ad inter showed"}, load);
  ASSERT_GE(at.back(), 0) << _trace->All();
  EXPECT_EQ(_trace->Find("ad inter"), at[2]) << "an interstitial before the second failure";
  // Lines of one frame may still be on their way: wait for the count, then place it.
  EXPECT_GT(_trace->WaitFor("analytics 2005", 0, 5s), at[2]) << "counted before it showed\n"
                                                             << _trace->All();
  ExpectSameFrame({"ad inter showed", "evt adHide", "analytics 2005"}, at[2]);
  // The play goes on under and after it: the stage fails again.
  EXPECT_GE(_trace->WaitFor("stage fail 1", size_t(at[2]), 20s), 0) << _trace->All();
  Quit();
}

// After a failure the skip button plays a video; watched to its end it passes the stage as
// skipped: one star, whatever the time (999 s, past every star time), and the clock stands
// still from the video on.
TEST_F(WindowAdTest, WatchedSkipVideoPassesTheStage) {
  Boot({"--setting", "showAdDeadNum=100"});
  ASSERT_TRUE(TapUntil("home.start", "stage load 1")) << _trace->All();
  ASSERT_GE(InOrder({"stage fail 1", "analytics 3002"}, _trace->Find("stage load 1")).back(), 0)
      << _trace->All();
  ASSERT_TRUE(TapUntil("stage.skipVideo", "analytics 3004")) << _trace->All();
  const int click = _trace->Find("analytics 3004");
  const std::vector<int> at = InOrder({"evt adShow", "ad video showed", "evt adHide"}, click);
  ASSERT_GE(at.back(), 0) << _trace->All();
  ExpectSameFrame(
      {"ad video showed", "evt adHide", "analytics 3005", "analytics 4001", "stage pass 1 1"},
      at[1]);
  const int pass = _trace->Find("stage pass 1");
  const int tick = _trace->Find("evt stageTimeChg", size_t(at[0]));
  EXPECT_TRUE(tick < 0 || tick > pass) << "the clock ran during the skip:\n" << _trace->Line(tick);
  EXPECT_GE(_trace->WaitFor("panel open balancePanel", size_t(pass), 10s), 0) << _trace->All();
  ExpectQuietWhileShown(at[0], at[2]);
  Quit();
  EXPECT_EQ(Pref("stageStar-1"), "1");
  EXPECT_EQ(Pref("stage"), "2");
}

// Stage select: stage 1 with one star offers a video in its chooser; watched, it adds a star.
TEST_F(WindowAdTest, StarVideoAddsAStar) {
  Seed({{"stage", 2}, {"maxStage", 2}, {"stageStar-1", 1}});
  Boot({});
  ASSERT_TRUE(TapUntil("home.stars", "panel open starPanel")) << _trace->All();
  ASSERT_TRUE(TapUntil("starPanel.row1", "analytics 2021")) << _trace->All();
  ASSERT_TRUE(TapUntil("chooser.video", "analytics 2023")) << _trace->All();
  const std::vector<int> at = InOrder(
      {"analytics 2023", "evt adShow", "ad video showed", "evt adHide", "analytics 2024"}, 0);
  ASSERT_GE(at.back(), 0) << _trace->All();
  ExpectQuietWhileShown(at[1], at[3]);
  // The chooser stays open over the panel; closed, the panel leaves by its own button.
  bool closed = false;
  for (int attempt = 0; attempt < 6 && !closed; ++attempt) {
    Tap(Point("chooser.close"));
    std::this_thread::sleep_for(300ms);
    closed = TapUntil("panel.close", "panel close starPanel");
  }
  EXPECT_TRUE(closed) << _trace->All();
  Quit();
  EXPECT_EQ(Pref("stageStar-1"), "2");
}

// Skin panel on a second login day: skin 3 (two login days) is unlockable by video; watched,
// the skin is owned, and closing the panel wears it.
TEST_F(WindowAdTest, SkinVideoUnlocksASkin) {
  Seed({{"loginDay", 1}, {"lastOnlineDate", 2000000101}});
  Boot({});
  ASSERT_TRUE(TapUntil("home.skins", "panel open skinPanel")) << _trace->All();
  ASSERT_TRUE(TapUntil("skinPanel.skin3", "analytics 2014")) << _trace->All();
  ASSERT_TRUE(TapUntil("skinPanel.video", "analytics 2016")) << _trace->All();
  const std::vector<int> at = InOrder(
      {"analytics 2016", "evt adShow", "ad video showed", "evt adHide", "analytics 2017"}, 0);
  ASSERT_GE(at.back(), 0) << _trace->All();
  ExpectQuietWhileShown(at[1], at[3]);
  ASSERT_TRUE(TapUntil("panel.close", "panel close skinPanel")) << _trace->All();
  EXPECT_GE(_trace->WaitFor("evt skinChg", size_t(at.back()), 5s), 0) << _trace->All();
  Quit();
  EXPECT_EQ(Pref("loginDay"), "2");
  EXPECT_TRUE(ListsSkin(Pref("ownSkins"), 3)) << Pref("ownSkins");
  EXPECT_EQ(Pref("curSkin"), "3");
}

// With no fill the star and skin video buttons and the greyed skip button give nothing and
// ask for no video, and the game goes on: the panels close, the chooser replays, the stage
// fails and restarts.
TEST_F(WindowAdTest, NoFillButtonsGiveNothingAndPlayGoesOn) {
  Seed({{"stage", 2},
        {"maxStage", 2},
        {"stageStar-1", 1},
        {"loginDay", 1},
        {"lastOnlineDate", 2000000101}});
  Boot({"--ads", "never", "--setting", "showAdDeadNum=100"});

  ASSERT_TRUE(TapUntil("home.skins", "panel open skinPanel")) << _trace->All();
  ASSERT_TRUE(TapUntil("skinPanel.skin3", "analytics 2015")) << _trace->All();
  // Each press on a video button is answered by the "not ready" tip, and by nothing else.
  ASSERT_TRUE(TapUntil("skinPanel.video", "tip float")) << _trace->All();
  ASSERT_TRUE(TapUntil("panel.close", "panel close skinPanel")) << _trace->All();
  ASSERT_GE(
      _trace->WaitFor("panel open mainPanel", size_t(_trace->Find("panel close skinPanel")), 5s), 0)
      << _trace->All();
  std::this_thread::sleep_for(500ms);

  ASSERT_TRUE(TapUntil("home.stars", "panel open starPanel")) << _trace->All();
  ASSERT_TRUE(TapUntil("starPanel.row1", "analytics 2022")) << _trace->All();
  ASSERT_TRUE(TapUntil("chooser.video", "tip float")) << _trace->All();
  ASSERT_TRUE(TapUntil("chooser.replay", "stage load 1")) << _trace->All();

  const int load = _trace->Find("stage load 1");
  ASSERT_GE(InOrder({"stage fail 1", "analytics 3003"}, load).back(), 0) << _trace->All();
  // The greyed skip button has nothing to do: its press is the game's, and the hero hooks.
  ASSERT_TRUE(TapUntil("stage.skipVideo", "role hook")) << _trace->All();
  const int tapped = int(_trace->Count());
  EXPECT_GE(_trace->WaitFor("stage fail 1", size_t(tapped), 20s), 0) << _trace->All();

  for (const char* never : {"ad video", "analytics 2016", "analytics 2017", "analytics 2023",
                            "analytics 2024", "analytics 3004", "analytics 3005"})
    EXPECT_LT(_trace->Find(never), 0) << never << "\n" << _trace->All();
  Quit();
  EXPECT_EQ(Pref("stageStar-1"), "1");
  EXPECT_FALSE(ListsSkin(Pref("ownSkins"), 3)) << Pref("ownSkins");
  EXPECT_NE(Pref("curSkin"), "3");
}

}  // namespace
