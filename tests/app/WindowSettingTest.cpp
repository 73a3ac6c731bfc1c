// The pause and the settings as a player meets them, in a real X window under Xvfb with real
// mouse input through xdotool: a stage started, paused by its button, left for the home
// panel, the settings opened from the home panel's gear, vibration and music switched off;
// then the game quit and started again, and both switches still off.
#include "app/WindowHarness.h"
#include "engine/prefs/PrefStore.h"

namespace {

using namespace window_harness;

class WindowSettingTest : public WindowHarness {
 protected:
  void Boot() {
    StartGame();
    ASSERT_GE(_trace->WaitFor("panel open mainPanel", 0, 30s), 0) << _trace->All();
    FindWindow();
    std::this_thread::sleep_for(1s);
  }
  int Stored(const char* key) const {
    engine::PrefStore store(DataDir());
    return store.GetInt(key, -1);
  }
};

TEST_F(WindowSettingTest, PauseGoHomeSwitchOffAndTheyStayOffAfterARestart) {
  Boot();
  ASSERT_TRUE(TapUntil("home.start", "stage load 1")) << _trace->All();
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(TapUntil("stage.pause", "panel open pausePanel")) << _trace->All();
  // Held: the clock stands while the panel is up.
  const size_t paused = _trace->Count();
  std::this_thread::sleep_for(1s);
  EXPECT_LT(_trace->Find("evt stageTimeChg", paused), 0) << _trace->All();

  ASSERT_TRUE(TapUntil("pausePanel.home", "panel open mainPanel")) << _trace->All();
  EXPECT_LT(_trace->Find("stage pass"), 0);
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(TapUntil("home.settings", "panel open settingPanel")) << _trace->All();
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(TapUntil("settingPanel.vibrate", "setting vibrate 0")) << _trace->All();
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(TapUntil("settingPanel.music", "setting music 0")) << _trace->All();
  const int status = StopGame();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_EQ(Stored("vibrate"), 0);
  EXPECT_EQ(Stored("music"), 0);

  // Started again: the switches show off, so a press turns each on.
  Boot();
  ASSERT_TRUE(TapUntil("home.settings", "panel open settingPanel")) << _trace->All();
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(TapUntil("settingPanel.vibrate", "setting vibrate 1")) << _trace->All();
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(TapUntil("settingPanel.music", "setting music 1")) << _trace->All();
  EXPECT_LT(_trace->Find("setting vibrate 0"), 0) << "the first press read the stored off";
  StopGame();
  EXPECT_EQ(Stored("vibrate"), 1);
}

}  // namespace
