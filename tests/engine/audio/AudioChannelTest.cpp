/*
 * Checks what a channel tells the game against what the mixer does for it, with the fixture's
 * cases run once per backend. The game's view is read through isPlaying() and isPaused(), the
 * mixer's through Mixer(), which looks up the channel's number on the device. Time moves only
 * through Pass() and PassUntilEnded(), which advance game time and, for the mixer, wait in real
 * time too. The two views may differ on purpose, as while the whole device is held.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLoader.h"
#include "engine/time/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using audiotest::DataClip;
using Backend = AudioDevice::Backend;

// Every case runs on the real mixer (dummy driver) and on the silent backend: the state a
// game reads must be the same on both.
class AudioChannelTest : public testing::TestWithParam<Backend> {
 protected:
  // The driver has to be chosen before the device opens, and the clips are loaded after it because
  // a clip is decoded for the device that is open.
  void SetUp() override {
    audiotest::UseDummyDriver();
    Time::Reset();
    _device = std::make_unique<AudioDevice>(GetParam());
    // A device that cannot open its mixer turns silent, so without this check the mixer cases
    // could pass without a mixer.
    ASSERT_EQ(_device->backend(), GetParam());
    _beep = LoadClip(DataClip("beep"));  // 0.3 s
    _blip = LoadClip(DataClip("blip"));  // 0.2 s
    ASSERT_TRUE(_beep && _blip);
  }
  void TearDown() override { Time::Reset(); }

  bool mixer() const { return GetParam() == Backend::mixer; }
  void Pass(double seconds) { audiotest::Pass(seconds, mixer()); }
  // The mixer ends a clip on its own thread, so the end is waited for rather than expected at a
  // set moment. False means the channel was still playing after 3 s.
  bool PassUntilEnded(const AudioChannel& channel) {
    return audiotest::PassUntil([&] { return !channel.isPlaying(); }, 3.0, mixer());
  }
  // On the silent backend the channel number is -1 and the state reads as not playing, not paused
  // and volume 0. That is why many checks compare a flag with mixer(): true on one backend, false
  // on the other.
  AudioDevice::MixerChannelState Mixer(const AudioChannel& channel) const {
    return _device->MixerState(channel.mixerChannel());
  }

  // Members are destroyed in reverse order, so the fixture lets go of its clips before the device
  // closes.
  std::unique_ptr<AudioDevice> _device;
  std::shared_ptr<AudioClip> _beep;
  std::shared_ptr<AudioClip> _blip;
};

TEST_P(AudioChannelTest, PlaysUntilStoppedAndKeepsItsClip) {
  AudioChannel channel;
  EXPECT_EQ(channel.mixerChannel() >= 0, mixer());
  channel.clip(_beep);
  EXPECT_FALSE(channel.isPlaying());
  channel.Play();
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_FALSE(channel.isPaused());
  EXPECT_EQ(Mixer(channel).playing, mixer());
  channel.Stop();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_FALSE(Mixer(channel).playing);
  EXPECT_EQ(channel.clip(), _beep);
}

TEST_P(AudioChannelTest, OneShotEndsAfterItsLengthAndALoopGoesOn) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "one shot");
    AudioChannel channel;
    channel.clip(_beep);
    channel.loop(loop);
    channel.Play();
    EXPECT_TRUE(channel.isPlaying());
    if (loop) {
      // More than two rounds of the 0.3 s clip.
      Pass(0.7);
      EXPECT_TRUE(channel.isPlaying());
      EXPECT_EQ(Mixer(channel).playing, mixer());
    } else {
      EXPECT_TRUE(PassUntilEnded(channel));
      EXPECT_FALSE(Mixer(channel).playing);
    }
  }
}

// A 1 s clip, so the mixer's thread has 0.4 s of slack either way on a busy machine.
TEST_P(AudioChannelTest, PlayStartsOverFromTheBeginning) {
  AudioChannel channel;
  channel.clip(LoadClip(DataClip("long")));
  ASSERT_TRUE(channel.clip());
  channel.Play();
  Pass(0.6);
  channel.Play();
  Pass(0.6);  // 1.2 s after the first start, 0.6 s into the second
  // Had the second Play() been ignored, the 1 s clip would have run out 0.2 s ago.
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_TRUE(PassUntilEnded(channel));
}

TEST_P(AudioChannelTest, VolumeAppliesAtOnceToThePlayingSoundAndIsClamped) {
  AudioChannel channel;
  channel.clip(_beep);
  channel.loop(true);
  channel.Play();
  channel.volume(0.5f);
  EXPECT_FLOAT_EQ(channel.volume(), 0.5f);
  if (mixer()) {
    // The tolerance is one step of a 128-step volume, so a rounded value still passes.
    EXPECT_NEAR(Mixer(channel).volume, 0.5f, 1.0f / 128);
  }
  EXPECT_TRUE(channel.isPlaying());
  channel.volume(2.0f);
  EXPECT_FLOAT_EQ(channel.volume(), 1.0f);
  channel.volume(-1.0f);
  EXPECT_FLOAT_EQ(channel.volume(), 0.0f);
  // Needs no mixer() guard, since the silent state reads 0 as well.
  EXPECT_FLOAT_EQ(Mixer(channel).volume, 0.0f);
  EXPECT_TRUE(channel.isPlaying());  // silent, but still going
}

TEST_P(AudioChannelTest, TwoChannelsNeverCutEachOtherOff) {
  AudioChannel music;
  AudioChannel effect;
  // On the silent backend both numbers are -1, so they would be equal.
  if (mixer()) {
    EXPECT_NE(music.mixerChannel(), effect.mixerChannel());
  }
  music.clip(_beep);
  music.loop(true);
  music.volume(0.5f);
  music.Play();
  effect.clip(_blip);
  effect.Play();
  // A second Play() restarts the effect on its own channel and must not reach over to the music.
  effect.Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_TRUE(PassUntilEnded(effect));
  EXPECT_TRUE(music.isPlaying());
  if (mixer()) {
    EXPECT_NEAR(Mixer(music).volume, 0.5f, 1.0f / 128);
    // The effect was never given a volume, so 1 shows that the music's 0.5 stayed on its own
    // channel.
    EXPECT_FLOAT_EQ(Mixer(effect).volume, 1.0f);
  }
  effect.Play();
  music.Stop();
  EXPECT_TRUE(effect.isPlaying());
}

TEST_P(AudioChannelTest, PauseHoldsThePlaceAndResumeGoesOnFromThere) {
  AudioChannel channel;
  channel.clip(_beep);
  channel.Play();
  channel.Pause();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_TRUE(channel.isPaused());
  EXPECT_EQ(Mixer(channel).paused, mixer());
  Pass(0.5);  // longer than the clip: a held clip does not run out
  EXPECT_TRUE(channel.isPaused());
  channel.Resume();
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_FALSE(Mixer(channel).paused);
  EXPECT_TRUE(PassUntilEnded(channel));
  EXPECT_FALSE(channel.isPaused());
}

TEST_P(AudioChannelTest, ClipChangeStopsButTheSameClipLeavesThePlayAlone) {
  AudioChannel channel;
  channel.clip(_beep);
  channel.loop(true);
  channel.Play();
  // Setting the clip that is already there is no change, so code may assign it again without
  // cutting off the sound.
  channel.clip(_beep);
  EXPECT_TRUE(channel.isPlaying());
  channel.clip(_blip);
  EXPECT_FALSE(channel.isPlaying());
  // A missing clip plays as nothing: whatever was on the channel stops.
  channel.Play();
  channel.clip(nullptr);
  channel.Play();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_FALSE(Mixer(channel).playing);
}

TEST_P(AudioChannelTest, PauseAllHoldsEveryChannelAndResumeAllKeepsOwnPauses) {
  AudioChannel running;
  AudioChannel held;
  for (AudioChannel* channel : {&running, &held}) {
    channel->clip(_beep);
    channel->Play();
  }
  // This pause belongs to the game, not to the device. ResumeAll() must leave it in place while it
  // frees the other two.
  held.Pause();
  _device->PauseAll();
  EXPECT_TRUE(running.isPlaying());  // the app is away; the game's view is unchanged
  EXPECT_EQ(Mixer(running).paused, mixer());
  AudioChannel late;
  late.clip(_blip);
  late.Play();  // started while away: held until the app is back
  EXPECT_EQ(Mixer(late).paused, mixer());
  // Longer than either clip, so both would have ended if the hold did not stop their clocks.
  Pass(0.5);
  EXPECT_TRUE(running.isPlaying());
  EXPECT_TRUE(late.isPlaying());
  _device->ResumeAll();
  EXPECT_FALSE(Mixer(running).paused);
  EXPECT_TRUE(held.isPaused());
  EXPECT_EQ(Mixer(held).paused, mixer());
  EXPECT_TRUE(PassUntilEnded(running));
  EXPECT_TRUE(PassUntilEnded(late));
  EXPECT_TRUE(held.isPaused());
}

TEST_P(AudioChannelTest, ChannelOutlivesItsDeviceAndGoesOnSilent) {
  AudioChannel channel;
  channel.clip(_beep);
  channel.loop(true);
  channel.Play();
  _device.reset();
  // The channel must notice that the device is gone instead of using its old number. From here its
  // play state no longer needs a mixer.
  EXPECT_EQ(channel.mixerChannel(), -1);
  channel.volume(0.3f);
  channel.Play();
  EXPECT_TRUE(channel.isPlaying());
  channel.Stop();
  EXPECT_FALSE(channel.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioChannelTest,
                         testing::Values(Backend::mixer, Backend::silent), [](const auto& info) {
                           // The names replace the index in the test's name and must differ from
                           // each other.
                           return info.param == Backend::mixer ? "mixer" : "silent";
                         });

// The silent clock runs on game time: a slowed game lengthens the clip, a stopped one holds it.
TEST(AudioChannelSilent, CountsTheClipOnScaledGameTime) {
  Time::Reset();
  AudioDevice device(AudioDevice::Backend::silent);
  AudioChannel channel;
  channel.clip(LoadClip(DataClip("beep")));
  ASSERT_TRUE(channel.clip());
  Time::timeScale(0.5f);
  channel.Play();
  // Pass() runs whole frames, and one more through rounding would give about 0.283 s, still short
  // of the clip's 0.3 s.
  audiotest::Pass(0.55, false);  // 0.275 game seconds
  EXPECT_TRUE(channel.isPlaying());
  Time::timeScale(0.0f);
  audiotest::Pass(1.0, false);
  EXPECT_TRUE(channel.isPlaying());
  Time::timeScale(1.0f);
  // At full speed this brings the total to about 0.325 game seconds, past the end of the clip.
  audiotest::Pass(0.05, false);
  EXPECT_FALSE(channel.isPlaying());
  Time::Reset();
}

}  // namespace
}  // namespace engine
