#pragma once
// The sound output: SDL_mixer opened at 44100 Hz stereo, or — when no device can be opened
// or silence is asked for — a silent backend in which channels keep the same state and time
// their clips on game time. Owns the pool of reserved mixer channels and knows every channel
// bound to it, so it can pause them all and cut them loose when it closes. One device is open
// at a time (the mixer is process-wide); it is not a cache of clips.
#include <vector>

namespace engine {

class AudioChannel;

class AudioDevice {
 public:
  enum class Backend { mixer, silent };

  // What SDL_mixer itself reports for one of its channels.
  struct MixerChannelState {
    bool playing = false;  // a chunk is on the channel, paused or not
    bool paused = false;
    float volume = 0;  // 0..1
  };

  static constexpr int frequency = 44100;
  static constexpr int outputChannels = 2;

  // Opens the mixer when wanted is mixer, falling back to silent with one log line. A device
  // made while another is open is silent and not current.
  explicit AudioDevice(Backend wanted = Backend::mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The open device channels and clip loading use, or null when there is none.
  static AudioDevice* Current();

  Backend backend() const { return _backend; }
  bool silent() const { return _backend == Backend::silent; }

  // The app went to the background and back: every sound is held (a channel's isPlaying does
  // not change, and silent clocks stop), and channels paused on their own stay paused.
  void PauseAll();
  void ResumeAll();
  bool paused() const { return _paused; }

  // The mixer's own view of a channel, for diagnostics and tests; all off when silent.
  MixerChannelState MixerState(int mixerChannel) const;

 private:
  friend class AudioChannel;
  // A reserved mixer channel for a new channel, or -1 on the silent backend.
  int Bind(AudioChannel* channel);
  void Unbind(AudioChannel* channel, int mixerChannel);

  Backend _backend = Backend::silent;
  bool _paused = false;
  std::vector<AudioChannel*> _channels;
  std::vector<int> _freeMixerChannels;
  int _allocatedMixerChannels = 0;
  // The channel whose play holds the mixer's one music stream, if any.
  AudioChannel* _musicOwner = nullptr;
};

}  // namespace engine
