/*
 * Plays a clip by one of three routes: a reserved mixer channel for decoded samples, the single
 * music stream for a streamed clip, or a clock on game time when the mixer cannot be used. Play
 * chooses the route and marks it in _onMixer or _onMusic; with both false the clock decides when
 * the clip has ended. The channel's own pause (_state) and the device's pause (_devicePaused) are
 * kept apart, and sound runs only when neither holds it. Checkpoint has to run before either of
 * them changes.
 */
#include "engine/audio/AudioChannel.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Rounds rather than truncates: 0.7 of 128 is 89.6 and gives 90.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
}  // namespace

AudioChannel::AudioChannel() { Bind(); }

AudioChannel::~AudioChannel() {
  if (_device == nullptr) return;
  // Halted before Unbind, which puts the number back in the pool for another channel to take.
  if (_mixerChannel >= 0) Mix_HaltChannel(_mixerChannel);
  if (OwnsMusic()) Mix_HaltMusic();
  _device->Unbind(this, _mixerChannel);
}

void AudioChannel::clip(std::shared_ptr<AudioClip> value) {
  if (value == _clip) return;
  // Stops first, since the assignment may drop the last reference to the old clip and free what is
  // still playing.
  Stop();
  _clip = std::move(value);
}

void AudioChannel::volume(float value) {
  _volume = std::clamp(value, 0.0f, 1.0f);
  if (_mixerChannel >= 0) Mix_Volume(_mixerChannel, MixVolume(_volume));
  if (OwnsMusic()) Mix_VolumeMusic(MixVolume(_volume));
}

void AudioChannel::loop(bool on) { _loop = on; }

void AudioChannel::Play() {
  Bind();
  Stop();
  if (_clip == nullptr) return;
  _state = State::playing;
  _playLoops = _loop;
  _elapsed = 0;
  _runningSince = Time::time();
  if (_mixerChannel >= 0 && _clip->music() != nullptr) {
    PlayMusic();
    return;
  }
  if (_mixerChannel < 0 || _clip->chunk() == nullptr) return;
  if (Mix_PlayChannel(_mixerChannel, _clip->chunk(), _playLoops ? -1 : 0) < 0) {
    Log("audio: cannot play {}: {}", _clip->path(), Mix_GetError());
    return;
  }
  _onMixer = true;
  // A reused mixer channel may still carry an old pause mark; state it either way.
  if (_devicePaused) {
    Mix_Pause(_mixerChannel);
  } else {
    Mix_Resume(_mixerChannel);
  }
}

void AudioChannel::PlayMusic() {
  // Once through is 1: SDL_mixer has read 0 both as once and as not at all.
  if (Mix_PlayMusic(_clip->music(), _playLoops ? -1 : 1) < 0) {
    Log("audio: cannot play {}: {}", _clip->path(), Mix_GetError());
    return;
  }
  // The one stream is this channel's now; whatever played on it before has ended.
  _device->_musicOwner = this;
  _onMusic = true;
  Mix_VolumeMusic(MixVolume(_volume));
  if (_devicePaused) {
    Mix_PauseMusic();
  } else {
    Mix_ResumeMusic();
  }
}

bool AudioChannel::OwnsMusic() const {
  // _onMusic alone is not enough: it stays set on a channel whose stream another channel has since
  // taken over.
  return _onMusic && _device != nullptr && _device->_musicOwner == this;
}

void AudioChannel::Stop() {
  if (_onMixer) Mix_HaltChannel(_mixerChannel);
  if (OwnsMusic()) {
    Mix_HaltMusic();
    _device->_musicOwner = nullptr;
  }
  _onMixer = false;
  _onMusic = false;
  _state = State::stopped;
  _elapsed = 0;
}

void AudioChannel::Pause() {
  if (_state != State::playing || Ended()) return;
  Checkpoint();
  _state = State::paused;
  if (_onMixer) Mix_Pause(_mixerChannel);
  if (OwnsMusic()) Mix_PauseMusic();
}

void AudioChannel::Resume() {
  if (_state != State::paused) return;
  Checkpoint();
  _state = State::playing;
  // While the device is paused only the state changes; DevicePaused(false) then finds it playing
  // and lets the sound go.
  if (_onMixer && !_devicePaused) Mix_Resume(_mixerChannel);
  if (OwnsMusic() && !_devicePaused) Mix_ResumeMusic();
}

bool AudioChannel::isPlaying() const { return _state == State::playing && !Ended(); }

bool AudioChannel::isPaused() const { return _state == State::paused && !Ended(); }

void AudioChannel::Bind() {
  if (_device != nullptr) return;
  _device = AudioDevice::Current();
  if (_device == nullptr) return;
  _mixerChannel = _device->Bind(this);
  _devicePaused = _device->paused();
  if (_mixerChannel >= 0) Mix_Volume(_mixerChannel, MixVolume(_volume));
}

void AudioChannel::Detach() {
  // What the mixer was playing stops with it; a play on the clock goes on.
  if (_onMixer || _onMusic) {
    _onMixer = _onMusic = false;
    _state = State::stopped;
  }
  // Runs while _devicePaused still has its old value; cleared first, the time spent held would
  // count as played.
  Checkpoint();
  _devicePaused = false;
  _device = nullptr;
  _mixerChannel = -1;
}

void AudioChannel::DevicePaused(bool paused) {
  Checkpoint();
  _devicePaused = paused;
  if (OwnsMusic()) {
    if (paused) {
      Mix_PauseMusic();
    } else if (_state == State::playing) {
      Mix_ResumeMusic();
    }
  }
  if (!_onMixer) return;
  if (paused) {
    Mix_Pause(_mixerChannel);
  } else if (_state == State::playing) {
    Mix_Resume(_mixerChannel);
  }
}

bool AudioChannel::Running() const { return _state == State::playing && !_devicePaused; }

double AudioChannel::Elapsed() const {
  return _elapsed + (Running() ? Time::time() - _runningSince : 0.0);
}

bool AudioChannel::Ended() const {
  if (_onMixer) return Mix_Playing(_mixerChannel) == 0;
  // Losing the stream to another channel counts as the end of this play.
  if (_onMusic) return !OwnsMusic() || Mix_PlayingMusic() == 0;
  if (_clip == nullptr) return true;
  return !_playLoops && Elapsed() >= _clip->length();
}

// Play at time 10 and Pause at 13 store 3 s; Resume at 20 keeps the 3 and restarts from 20, so at
// 22 Elapsed gives 5.
void AudioChannel::Checkpoint() {
  _elapsed = Elapsed();
  _runningSince = Time::time();
}

}  // namespace engine
