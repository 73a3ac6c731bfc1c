#pragma once
// The game's music and effects on two sources of its own node: one for background music,
// one for effects. Clips are loaded by name on first use and kept for the whole run (a
// missing one is remembered as missing). Both sources stay quiet while an ad is on screen,
// also for sounds asked for meanwhile, and come back at the volumes last asked for. The
// player's switches (Options) silence them: music off stops the music source and starts none
// until it is on again (then the last looping track asked for plays), sound off plays no new
// effect. Reached only through its static operations.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"
#include "game/core/MonoSingleton.h"
#include "game/services/AudioName.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class Audio : public MonoSingleton<Audio> {
 public:
  // Stage music: one of bg1, bg2, bg3 at random, volume 0.5, looping.
  static void RandomBG();
  // Plays `name` on the music source, unless it already holds that clip; the volume is
  // remembered either way and applies after the next ad.
  static void SetBG(AudioName name, float volume, bool loop);
  // Plays `name` on the effect source, always from the start.
  static void PlayEffect(AudioName name, float volume, bool loop);

  void Awake() override;

 private:
  void PlayAudio(engine::AudioSource* source, AudioName name, float volume, bool loop,
                 bool onlyNewClip);
  // The clip "audio/<name>", or null when there is none.
  std::shared_ptr<engine::AudioClip> GetClip(const std::string& name);
  void OnPause(const EvtArgs& args);
  void OnResume(const EvtArgs& args);
  void OnSettingChg(const EvtArgs& args);

  std::map<std::string, std::shared_ptr<engine::AudioClip>> _clips;
  engine::Ref<engine::AudioSource> _bg;
  engine::Ref<engine::AudioSource> _effect;
  float _bgVolume = 1;
  float _effectVolume = 1;
  // An ad is on screen: nothing is heard until it has gone.
  bool _muted = false;
  // The music last asked for, played when the music is switched on again.
  std::optional<AudioName> _bgName;
  bool _bgLoop = false;
};

}  // namespace game
