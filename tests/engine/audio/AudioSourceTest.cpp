/*
 * Checks the audio component from the outside: built from a template or added to a node, given a
 * clip by resource path, then played, switched off and paused with the application. A template
 * goes through Instantiate(), which loads the clip, so a bad path shows up there as an error.
 * Scene, loop, clock and resource cache are shared by all tests, so the fixture resets them around
 * each case, while the device belongs to the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Loop.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

namespace engine {
namespace {

using Backend = AudioDevice::Backend;

// Each case on the real mixer (dummy driver) and on the silent backend, with the game's own
// clips loaded by resource path.
class AudioSourceTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    audiotest::UseDummyDriver();
    Scene::Reset();
    Time::Reset();
    // Setting the root also empties the cache: clips are decoded for the open device.
    Resources::SetRoot(testsupport::AssetsDir());
    _device = std::make_unique<AudioDevice>(GetParam());
    // Stops the mixer cases from running on a device that fell back to silent.
    ASSERT_EQ(_device->backend(), GetParam());
  }
  void TearDown() override {
    // The loop's pause is global and must not carry over into the next test.
    Loop::Pause(false);
    Scene::Reset();
    // The device closes only when the fixture is destroyed, after this method, so the cache drops
    // its clips while the device is still open.
    Resources::ClearCache();
    Time::Reset();
  }

  bool mixer() const { return GetParam() == Backend::mixer; }
  bool PassUntilEnded(const AudioSource& source) {
    return audiotest::PassUntil([&] { return !source.isPlaying(); }, 3.0, mixer());
  }
  // Gives null when the template cannot be built, with the reason in error if one was passed, and
  // also when the root has no AudioSource.
  AudioSource* FromTemplate(const char* json, std::string* error = nullptr) {
    Node* root = Template("test/source", Json::parse(json)).Instantiate(nullptr, true, error);
    return root ? root->GetComponent<AudioSource>() : nullptr;
  }

  std::unique_ptr<AudioDevice> _device;
};

TEST_P(AudioSourceTest, TemplateFieldsLoadTheClipByPathAndPlay) {
  AudioSource* source = FromTemplate(
      R"({"components":[{"type":"AudioSource","clip":"audio/hook","volume":0.25,"loop":true}]})");
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->name(), "hook");
  EXPECT_EQ(source->clip(), Resources::Load<AudioClip>("audio/hook"));  // one shared clip
  // A decoded chunk exists only for the mixer. The silent backend needs no more than the clip's
  // length.
  EXPECT_EQ(source->clip()->chunk() != nullptr, mixer());
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_TRUE(source->loop());
  // Loading a clip does not start it.
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  audiotest::Pass(0.5, mixer());  // longer than the clip: it loops
  EXPECT_TRUE(source->isPlaying());
  // With the loop off, a fresh Play() has to come to an end.
  source->loop(false);
  source->Play();
  EXPECT_TRUE(PassUntilEnded(*source));
  source->Play();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, AMissingClipIsAnErrorForTheCallerWithoutALogLine) {
  testsupport::LogLines log;
  std::string error;
  // TryLoad() hands the message to the caller, who decides whether to log it. The message must
  // hold the path as it was asked for.
  EXPECT_FALSE(Resources::TryLoad<AudioClip>("audio/nothingHere", &error));
  EXPECT_NE(error.find("audio/nothingHere"), std::string::npos) << error;
  EXPECT_TRUE(log.Lines().empty());

  error.clear();
  // A missing clip fails the whole template rather than giving a source that plays nothing.
  EXPECT_FALSE(FromTemplate(R"({"components":[{"type":"AudioSource","clip":"audio/nothingHere"}]})",
                            &error));
  EXPECT_NE(error.find("audio/nothingHere"), std::string::npos) << error;
}

TEST_P(AudioSourceTest, SwitchedOffSourceFallsSilent) {
  Node* node = Node::Create("speaker");
  AudioSource* source = node->AddComponent<AudioSource>();
  source->clip(Resources::Load<AudioClip>("audio/collide"));
  source->loop(true);
  source->Play();
  // The clip loops, so only switching the node off can have ended it.
  node->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // The device is new and this is its only source, so the mixer's side is read at channel 0. The
  // silent backend reads as not playing there.
  EXPECT_FALSE(_device->MixerState(0).playing);
}

// The loop's pause reaches the sources, which hold the whole device: the game's view of a
// sound does not change, but it does not run out while the app is away.
TEST_P(AudioSourceTest, ApplicationPauseHoldsTheDeviceUntilResumed) {
  // Two sources both pass on the same pause, so holding or resuming the device a second time must
  // do no harm.
  AudioSource* first = Node::Create("a")->AddComponent<AudioSource>();
  AudioSource* second = Node::Create("b")->AddComponent<AudioSource>();
  for (AudioSource* source : {first, second}) {
    source->clip(Resources::Load<AudioClip>("audio/hook"));  // 0.2 s
    source->Play();
  }
  Loop::Pause(true);
  EXPECT_TRUE(_device->paused());
  // More than twice the clips' length, so without the hold both would have ended.
  audiotest::Pass(0.5, mixer());
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  Loop::Pause(false);
  EXPECT_FALSE(_device->paused());
  // Once resumed, the clips run out as usual, so the hold left no source stuck.
  EXPECT_TRUE(PassUntilEnded(*first));
  EXPECT_TRUE(PassUntilEnded(*second));
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest,
                         testing::Values(Backend::mixer, Backend::silent), [](const auto& info) {
                           return info.param == Backend::mixer ? "mixer" : "silent";
                         });

}  // namespace
}  // namespace engine
