/*
 * Opens audio devices in different surroundings and checks the backend each one ends up with, and
 * which mixer channel numbers the audio channels then get. Devices and channels belong to the
 * test's scope, which decides when one closes or gives its number back. A number of -1 means a
 * channel has no mixer channel, either under a silent device or before a device exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogLines.h"

namespace engine {
namespace {

using Backend = AudioDevice::Backend;

class AudioDeviceTest : public testing::Test {
 protected:
  // An SDL_AUDIODRIVER already in the environment is kept.
  void SetUp() override { audiotest::UseDummyDriver(); }
};

TEST_F(AudioDeviceTest, OpensTheRealMixerOnTheDummyDriverAndClosesIt) {
  {
    AudioDevice device;
    EXPECT_EQ(device.backend(), Backend::mixer);
    EXPECT_EQ(AudioDevice::Current(), &device);
  }
  EXPECT_EQ(AudioDevice::Current(), nullptr);
  AudioDevice again;  // the mixer can be opened anew after a close
  EXPECT_EQ(again.backend(), Backend::mixer);
}

TEST_F(AudioDeviceTest, FallsBackToSilentWithOneLogLineWhenNoDriverOpens) {
  // Copied before setenv, which may invalidate the pointer getenv returned.
  std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testsupport::LogLines log(spdlog::level::debug);
  {
    AudioDevice device;
    EXPECT_EQ(device.backend(), Backend::silent);
    EXPECT_EQ(AudioDevice::Current(), &device);
    AudioChannel channel;
    EXPECT_EQ(channel.mixerChannel(), -1);
  }
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("playing silent"), std::string::npos) << lines[0];
}

TEST_F(AudioDeviceTest, SecondDeviceWhileOneIsOpenStaysSilentAndAside) {
  AudioDevice first;
  // The log starts after the first device opened, so its one line comes from the second.
  testsupport::LogLines log;
  AudioDevice second;
  EXPECT_EQ(second.backend(), Backend::silent);
  EXPECT_EQ(AudioDevice::Current(), &first);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioDeviceTest, EveryChannelGetsItsOwnMixerChannelPastTheFirstPool) {
  AudioDevice device;
  std::vector<std::unique_ptr<AudioChannel>> channels;
  std::set<int> numbers;
  for (int i = 0; i < 20; ++i) {
    channels.push_back(std::make_unique<AudioChannel>());
    numbers.insert(channels.back()->mixerChannel());
  }
  // The set drops duplicates, so 20 entries mean 20 different numbers; a smallest entry of at
  // least 0 rules out -1.
  EXPECT_EQ(numbers.size(), 20u);
  EXPECT_GE(*numbers.begin(), 0);
  // A freed number goes to the next channel.
  int freed = channels[3]->mixerChannel();
  channels[3].reset();
  AudioChannel next;
  EXPECT_EQ(next.mixerChannel(), freed);
}

TEST_F(AudioDeviceTest, ChannelMadeBeforeTheDeviceBindsAtItsFirstPlay) {
  AudioChannel early;
  EXPECT_EQ(early.mixerChannel(), -1);
  AudioDevice device;
  // No clip is set, yet Play() still gets the channel its number.
  early.Play();
  EXPECT_GE(early.mixerChannel(), 0);
}

}  // namespace
}  // namespace engine
