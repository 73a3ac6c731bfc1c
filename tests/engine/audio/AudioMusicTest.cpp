#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLoader.h"
#include "engine/time/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

namespace engine {
namespace {

using Backend = AudioDevice::Backend;

std::string AssetClip(const std::string& name) {
  return (testsupport::AssetsDir() / "audio" / name).string();
}

// Music is decoded as it plays, on the mixer's one music stream; effects are decoded whole at
// load, so they start at once. Real mixer on SDL's dummy driver.
class AudioMusicTest : public testing::Test {
 protected:
  void SetUp() override {
    audiotest::UseDummyDriver();
    Time::Reset();
    _device = std::make_unique<AudioDevice>(Backend::mixer);
    ASSERT_EQ(_device->backend(), Backend::mixer);
  }
  void TearDown() override { Time::Reset(); }
  std::unique_ptr<AudioDevice> _device;
};

TEST_F(AudioMusicTest, LongClipsStreamAndShortOnesAreDecodedWhole) {
  struct Case {
    const char* name;
    bool streams;
  };
  for (const Case& c :
       {Case{"ui", true}, Case{"bg1", true}, Case{"hook", false}, Case{"pass", false}}) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<AudioClip> clip = LoadClip(AssetClip(c.name));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->music() != nullptr, c.streams);
    EXPECT_EQ(clip->chunk() != nullptr, !c.streams);
    EXPECT_GT(clip->length(), 0.05);
  }
}

TEST_F(AudioMusicTest, TheChannelThatPlaysMusicLastHoldsTheStream) {
  const std::shared_ptr<AudioClip> ui = LoadClip(AssetClip("ui"));
  const std::shared_ptr<AudioClip> bg = LoadClip(AssetClip("bg1"));
  const std::shared_ptr<AudioClip> hook = LoadClip(AssetClip("hook"));
  ASSERT_TRUE(ui && bg && hook);
  AudioChannel menu, stage, effect;
  menu.clip(ui);
  menu.loop(true);
  menu.volume(0.25f);
  menu.Play();
  EXPECT_TRUE(menu.isPlaying());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  // An effect plays beside the music, not instead of it.
  effect.clip(hook);
  effect.Play();
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_TRUE(menu.isPlaying());

  menu.Pause();
  EXPECT_TRUE(menu.isPaused());
  EXPECT_EQ(Mix_PausedMusic(), 1);
  menu.Resume();
  EXPECT_TRUE(menu.isPlaying());
  _device->PauseAll();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  _device->ResumeAll();
  EXPECT_EQ(Mix_PausedMusic(), 0);

  stage.clip(bg);
  stage.volume(0.5f);
  stage.Play();
  EXPECT_TRUE(stage.isPlaying());
  EXPECT_FALSE(menu.isPlaying());  // the stream went to the stage's music
  // The one that lost the stream no longer steers it.
  menu.volume(1.0f);
  menu.Stop();
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_TRUE(stage.isPlaying());
  stage.Stop();
  EXPECT_FALSE(stage.isPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace engine
