/*
 * Checks that LoadClip() takes a path without extension, finds the file behind it and gives a clip
 * with name, path and length on either backend. The open device decides whether the clip also gets
 * a decoded chunk. A failed load gives null and one log line instead of throwing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLoader.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

namespace engine {
namespace {

using audiotest::DataClip;
using Backend = AudioDevice::Backend;

class ClipLoaderTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    audiotest::UseDummyDriver();
    // Opened before a clip is loaded, since the loader looks at the current device.
    _device = std::make_unique<AudioDevice>(GetParam());
    ASSERT_EQ(_device->backend(), GetParam());
  }
  std::unique_ptr<AudioDevice> _device;
};

// The lengths are the test files' own, so the silent backend's reading of a file's length is
// checked against the real decoder's.
TEST_P(ClipLoaderTest, LoadsOggFirstThenWav) {
  struct Case {
    const char* name;
    const char* file;
    double length;
  };
  // The last case shows the preference, as its clip must come from the .ogg file. The middle one
  // falls through to .wav.
  for (const Case& c : {Case{"beep", "beep.ogg", 0.3}, Case{"blip", "blip.wav", 0.2},
                        Case{"both", "both.ogg", 0.25}}) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<AudioClip> clip = LoadClip(DataClip(c.name));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(std::filesystem::path(clip->path()).filename(), c.file);
    // Within 2 ms, so a length read without decoding must be nearly exact.
    EXPECT_NEAR(clip->length(), c.length, 0.002);
    EXPECT_EQ(clip->chunk() != nullptr, GetParam() == Backend::mixer);
  }
}

TEST_P(ClipLoaderTest, MissingOrBrokenFileGivesNullAndOneLogLineWithItsPath) {
  for (const char* name : {"nothing", "broken"}) {
    SCOPED_TRACE(name);
    // A new capture in each round, so the count below belongs to one name.
    testsupport::LogLines log;
    EXPECT_EQ(LoadClip(DataClip(name)), nullptr);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(DataClip(name)), std::string::npos) << lines[0];
  }
}

// Every committed clip decodes with the real mixer, and the silent backend reads a length for
// it too.
TEST_P(ClipLoaderTest, EveryAssetClipLoads) {
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(testsupport::AssetsDir() / "audio")) {
    if (entry.path().extension() != ".ogg") continue;
    SCOPED_TRACE(entry.path().string());
    // The extension is cut off because LoadClip() adds its own.
    auto clip = LoadClip((entry.path().parent_path() / entry.path().stem()).string());
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.05);
    ++count;
  }
  // Without this, a folder with no .ogg files would pass with nothing checked.
  EXPECT_GT(count, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClipLoaderTest, testing::Values(Backend::mixer, Backend::silent),
                         [](const auto& info) {
                           return info.param == Backend::mixer ? "mixer" : "silent";
                         });

TEST(ClipLoader, LoadsForSilenceWhenNoDeviceIsOpen) {
  // A device left open by another test would give the clip a chunk and make the check below fail.
  ASSERT_EQ(AudioDevice::Current(), nullptr);
  auto clip = LoadClip(DataClip("beep"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->chunk(), nullptr);
  EXPECT_NEAR(clip->length(), 0.3, 0.002);
}

}  // namespace
}  // namespace engine
