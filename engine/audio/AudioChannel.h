#pragma once
// One voice of sound: a clip, a volume and a loop flag, played on a mixer channel reserved
// for it alone, so two channels never cut each other off; a streamed clip (music) plays on
// the mixer's one music stream instead, and the channel that plays one last holds it. On the silent
// backend (or with no device open) it keeps the same state and counts a non-looping clip as playing
// until its length has passed in game time. Holds its clip; is not a scene component (a component
// wraps it) and knows nothing of which sounds the game plays.
#include <memory>

namespace engine {

class AudioClip;
class AudioDevice;

class AudioChannel {
 public:
  // Binds to the current device, if one is open; otherwise at the first Play.
  AudioChannel();
  ~AudioChannel();
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // A different clip stops what is playing; the same clip leaves it alone.
  void clip(std::shared_ptr<AudioClip> value);
  float volume() const { return _volume; }
  // Clamped to 0..1; applies at once, also to a sound already playing.
  void volume(float value);
  bool loop() const { return _loop; }
  // Takes effect at the next Play.
  void loop(bool on);

  // Plays the clip from its start, cutting off what this channel was playing. Without a
  // clip it only stops.
  void Play();
  void Stop();
  // Holds the sound where it is; Resume goes on from there.
  void Pause();
  void Resume();

  // True from Play until Stop, or until a non-looping clip has ended; false while paused.
  bool isPlaying() const;
  // True while paused by Pause with the clip not yet ended.
  bool isPaused() const;
  // The reserved SDL_mixer channel, or -1 while silent.
  int mixerChannel() const { return _mixerChannel; }

 private:
  friend class AudioDevice;
  enum class State { stopped, playing, paused };

  void Bind();
  void PlayMusic();
  // Whether the music stream is still this channel's play.
  bool OwnsMusic() const;
  // The device closed: from here on this channel is silent.
  void Detach();
  void DevicePaused(bool paused);
  // Whether game time runs for the silent clock: playing, and the device not paused.
  bool Running() const;
  double Elapsed() const;
  bool Ended() const;
  // Folds the running stretch into _elapsed before the clock stops or starts.
  void Checkpoint();

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1;
  bool _loop = false;
  // The loop flag the current play started with.
  bool _playLoops = false;
  State _state = State::stopped;
  AudioDevice* _device = nullptr;
  int _mixerChannel = -1;
  // The current play runs on the mixer (bound and the clip has samples), else on the clock.
  bool _onMixer = false;
  // The current play runs on the music stream (a streamed clip).
  bool _onMusic = false;
  bool _devicePaused = false;
  // Silent clock, in game seconds: time played before _runningSince, and its start.
  double _elapsed = 0;
  double _runningSince = 0;
};

}  // namespace engine
