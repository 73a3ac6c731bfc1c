#include "game/services/Audio.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Random.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Options.h"

namespace game {

void Audio::Awake() {
  _bg = node()->GetOrAddComponent<engine::AudioSource>();
  _effect = node()->AddComponent<engine::AudioSource>();
  EvtCenter::On(Evt::adShow, this, &Audio::OnPause);
  EvtCenter::On(Evt::adHide, this, &Audio::OnResume);
  EvtCenter::On(Evt::settingChg, this, &Audio::OnSettingChg);
}

void Audio::RandomBG() {
  constexpr std::array<AudioName, 3> tracks{AudioName::bg1, AudioName::bg2, AudioName::bg3};
  SetBG(tracks[engine::Random::Range(0, static_cast<int>(tracks.size()))], 0.5f, true);
}

void Audio::SetBG(AudioName name, float volume, bool loop) {
  Audio* self = _inst();
  if (!self) return;
  self->_bgVolume = volume;
  self->_bgName = name;
  self->_bgLoop = loop;
  // No silent playback: the source stays stopped.
  if (!Options::music()) return;
  self->PlayAudio(self->_bg.get(), name, volume, loop, true);
}

void Audio::PlayEffect(AudioName name, float volume, bool loop) {
  Audio* self = _inst();
  if (!self) return;
  self->_effectVolume = volume;
  if (!Options::audio()) return;
  self->PlayAudio(self->_effect.get(), name, volume, loop, false);
}

void Audio::PlayAudio(engine::AudioSource* source, AudioName name, float volume, bool loop,
                      bool onlyNewClip) {
  // A source removed from under us plays nothing rather than crash.
  if (!source) return;
  const std::string clipName(engine::EnumName(name));
  if (onlyNewClip && source->clip() && source->clip()->name() == clipName) return;
  source->volume(_muted ? 0 : volume);
  source->loop(loop);
  source->clip(GetClip(clipName));
  source->Play();
}

std::shared_ptr<engine::AudioClip> Audio::GetClip(const std::string& name) {
  if (auto it = _clips.find(name); it != _clips.end()) return it->second;
  // Quietly: a missing clip simply plays nothing, and is looked up only this once.
  std::string ignored;
  auto clip = engine::Resources::TryLoad<engine::AudioClip>("audio/" + name, &ignored);
  _clips.emplace(name, clip);
  return clip;
}

// Playback goes on while muted, so the music is where it would have been when the ad ends.
void Audio::OnPause(const EvtArgs&) {
  _muted = true;
  if (_bg) _bg->volume(0);
  if (_effect) _effect->volume(0);
}

void Audio::OnResume(const EvtArgs&) {
  _muted = false;
  if (_bg) _bg->volume(_bgVolume);
  if (_effect) _effect->volume(_effectVolume);
}

void Audio::OnSettingChg(const EvtArgs& args) {
  if (Options::Changed(args, DBKey::audio) && !Options::audio()) {
    if (_effect) _effect->Stop();
  } else if (Options::Changed(args, DBKey::music)) {
    if (!Options::music()) {
      if (_bg) _bg->Stop();
    } else if (_bgName && _bgLoop) {
      // A jingle that has had its moment is not played again.
      PlayAudio(_bg.get(), *_bgName, _bgVolume, true, false);
    }
  }
}

}  // namespace game
