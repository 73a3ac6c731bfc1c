#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/EvtCenter.h"
#include "game/services/Audio.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

using namespace engine;
using namespace game;

namespace {

// The silent backend keeps every state a source has and times clips on game time, so these
// cases run the same on any machine.
class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Resources::SetRoot(testsupport::AssetsDir());
    _device = std::make_unique<AudioDevice>(AudioDevice::Backend::silent);
  }
  void TearDown() override {
    Scene::Reset();
    Resources::ClearCache();
    Time::Reset();
  }

  // The sources on the singleton's node, in the order they were added.
  static std::vector<AudioSource*> Sources() {
    std::vector<AudioSource*> out;
    if (Node* holder = Scene::Current().FindActive("singletones"))
      for (auto& c : holder->components())
        if (auto* source = dynamic_cast<AudioSource*>(c.get())) out.push_back(source);
    return out;
  }
  static AudioSource& Music() { return *Sources().at(0); }
  static AudioSource& Effect() { return *Sources().at(1); }
  static std::string ClipName(const AudioSource& source) {
    return source.clip() ? source.clip()->name() : "";
  }
  static void Pass(double seconds) { audiotest::Pass(seconds, false); }

  std::unique_ptr<AudioDevice> _device;
  // A fresh install: the player's sound and music switches read on.
  boottest::TempPrefs _prefs;
};

TEST_F(AudioTest, FirstCallMakesTwoSourcesOnTheSingletonNode) {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  ASSERT_EQ(Sources().size(), 2u);
  EXPECT_EQ(ClipName(Effect()), "anniu");
  EXPECT_TRUE(Effect().isPlaying());
  EXPECT_FALSE(Music().clip());
}

TEST_F(AudioTest, ASourceAlreadyOnTheNodeBecomesTheMusicSource) {
  Node* holder = BaseFunc::FindNode("singletones", true, true);
  AudioSource* placed = holder->AddComponent<AudioSource>();
  Audio::SetBG(AudioName::ui, 0.5f, true);
  ASSERT_EQ(Sources().size(), 2u);
  EXPECT_EQ(&Music(), placed);
  EXPECT_EQ(ClipName(*placed), "ui");
}

TEST_F(AudioTest, MusicPlaysAtTheAskedVolumeAndLoop) {
  Audio::SetBG(AudioName::ui, 0.5f, true);
  EXPECT_EQ(ClipName(Music()), "ui");
  EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
  EXPECT_TRUE(Music().loop());
  EXPECT_TRUE(Music().isPlaying());
  Audio::SetBG(AudioName::pass, 0.8f, false);  // a new clip cuts the old one
  EXPECT_EQ(ClipName(Music()), "pass");
  EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
  EXPECT_FALSE(Music().loop());
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_FALSE(Effect().isPlaying());
}

// The same clip again is not restarted and keeps its volume and loop flag, but the volume
// asked for is the one that comes back after an ad.
TEST_F(AudioTest, SameMusicChangesNothingAudibleButKeepsTheNewVolume) {
  Audio::SetBG(AudioName::pass, 0.5f, false);  // 5.3 s jingle
  Pass(3.0);
  Audio::SetBG(AudioName::pass, 0.8f, true);
  EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
  EXPECT_FALSE(Music().loop());
  EXPECT_TRUE(Music().isPlaying());
  Pass(2.5);  // past the end of the first play; a restart would still be going
  EXPECT_FALSE(Music().isPlaying());

  Audio::SetBG(AudioName::pass, 0.3f, true);  // finished, still the music's clip
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
  EvtCenter::Emit(Evt::adShow);
  EvtCenter::Emit(Evt::adHide);
  EXPECT_FLOAT_EQ(Music().volume(), 0.3f);
  EXPECT_FALSE(Music().isPlaying());
}

TEST_F(AudioTest, EffectsRestartAndTheNextCutsOffThePrevious) {
  Audio::SetBG(AudioName::ui, 0.5f, true);
  Audio::PlayEffect(AudioName::star1, 1, false);  // 0.96 s
  Pass(0.6);
  Audio::PlayEffect(AudioName::star1, 0.9f, false);
  Pass(0.6);  // 1.2 s after the first start
  EXPECT_TRUE(Effect().isPlaying());
  EXPECT_FLOAT_EQ(Effect().volume(), 0.9f);
  Audio::PlayEffect(AudioName::hook, 1, false);
  EXPECT_EQ(ClipName(Effect()), "hook");
  EXPECT_TRUE(Effect().isPlaying());
  EXPECT_EQ(ClipName(Music()), "ui");
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(AudioTest, AnAdMutesBothSourcesAndItsEndRestoresTheLastAskedVolumes) {
  Audio::SetBG(AudioName::ui, 0.5f, true);
  Audio::PlayEffect(AudioName::collide, 1, false);
  EvtCenter::Emit(Evt::adShow);
  EXPECT_FLOAT_EQ(Music().volume(), 0);
  EXPECT_FLOAT_EQ(Effect().volume(), 0);
  EXPECT_TRUE(Music().isPlaying());  // muted, not paused
  EXPECT_TRUE(Effect().isPlaying());

  // Asked for while muted, a new effect and new music start but stay silent until the ad
  // ends: nothing is heard under an ad.
  Audio::PlayEffect(AudioName::hook, 0.7f, false);
  Audio::SetBG(AudioName::bg2, 0.2f, true);
  EXPECT_FLOAT_EQ(Effect().volume(), 0);
  EXPECT_FLOAT_EQ(Music().volume(), 0);
  EXPECT_TRUE(Effect().isPlaying());
  EXPECT_EQ(ClipName(Music()), "bg2");

  EvtCenter::Emit(Evt::adHide);
  EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
  EXPECT_FLOAT_EQ(Effect().volume(), 0.7f);
  EXPECT_TRUE(Music().isPlaying());
}

// Looked up once: a file that appears later is not seen, and nothing is logged either time.
TEST_F(AudioTest, AMissingClipPlaysNothingAndIsRememberedAsMissing) {
  std::filesystem::path root =
      std::filesystem::path(testing::TempDir()) / ("audioMissing-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "audio");
  Resources::SetRoot(root);
  testsupport::LogLines log;

  Audio::SetBG(AudioName::ui, 0.5f, true);
  EXPECT_FALSE(Music().clip());
  EXPECT_FALSE(Music().isPlaying());
  std::filesystem::copy_file(testsupport::AssetsDir() / "audio/ui.ogg", root / "audio/ui.ogg");
  Audio::SetBG(AudioName::ui, 0.5f, true);
  EXPECT_FALSE(Music().clip());
  Audio::PlayEffect(AudioName::ui, 1, false);
  EXPECT_FALSE(Effect().clip());
  EXPECT_TRUE(log.Lines().empty());
  std::filesystem::remove_all(root);
}

TEST_F(AudioTest, RandomMusicReachesEveryStageTrack) {
  Random::Seed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 200 && seen.size() < 3; ++i) {
    // From a menu each time, so every pick is heard as a new track.
    Audio::SetBG(AudioName::ui, 0.5f, true);
    Audio::RandomBG();
    std::string track = ClipName(Music());
    EXPECT_TRUE(track == "bg1" || track == "bg2" || track == "bg3") << track;
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
    EXPECT_TRUE(Music().loop());
    EXPECT_TRUE(Music().isPlaying());
    seen.insert(track);
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
