#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/audio/AudioChannel.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
AudioDevice* gCurrent = nullptr;
constexpr int chunkSize = 1024;
constexpr int firstMixerChannels = 8;

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
void AlsaLine(const char* file, int line, const char* function, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Debug("audio: ALSA {}:{} ({}): {}", file ? file : "", line, function ? function : "", text);
}
#endif

// ALSA writes its complaints (eight lines on a machine without a sound card) straight to
// stderr, before SDL can say that there is no device; they go to the debug log instead. The
// library is the one SDL opens, so its handler is ALSA's for the process.
void QuietAlsa() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  static bool quiet = false;
  if (quiet) return;
  quiet = true;
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&AlsaLine);
#endif
}

}  // namespace

AudioDevice::AudioDevice(Backend wanted) {
  if (gCurrent != nullptr) {
    Log("audio: a device is already open; this one stays silent");
    return;
  }
  gCurrent = this;
  if (wanted == Backend::silent) return;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug("audio: no sound device ({}); playing silent", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, outputChannels, chunkSize) != 0) {
    Debug("audio: cannot open the mixer ({}); playing silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  _backend = Backend::mixer;
  // Every channel is reserved, so nothing but its own AudioChannel ever plays on it.
  _allocatedMixerChannels = Mix_AllocateChannels(firstMixerChannels);
  Mix_ReserveChannels(_allocatedMixerChannels);
  for (int i = _allocatedMixerChannels - 1; i >= 0; --i) _freeMixerChannels.push_back(i);
}

AudioDevice::~AudioDevice() {
  // Channels may outlive the device; they go on silent rather than touch a closed mixer.
  for (AudioChannel* channel : std::vector<AudioChannel*>(_channels)) channel->Detach();
  _channels.clear();
  if (gCurrent != this) return;
  gCurrent = nullptr;
  if (_backend != Backend::mixer) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice* AudioDevice::Current() { return gCurrent; }

void AudioDevice::PauseAll() {
  if (_paused) return;
  _paused = true;
  for (AudioChannel* channel : _channels) channel->DevicePaused(true);
}

void AudioDevice::ResumeAll() {
  if (!_paused) return;
  _paused = false;
  for (AudioChannel* channel : _channels) channel->DevicePaused(false);
}

// Numbers outside the pool give the all-off defaults; -1 must not get through, since SDL_mixer
// takes it to mean all channels. The volume of -1 below asks for the current volume without
// changing it.
AudioDevice::MixerChannelState AudioDevice::MixerState(int mixerChannel) const {
  if (_backend != Backend::mixer || mixerChannel < 0 || mixerChannel >= _allocatedMixerChannels) {
    return {};
  }
  return {Mix_Playing(mixerChannel) != 0, Mix_Paused(mixerChannel) != 0,
          static_cast<float>(Mix_Volume(mixerChannel, -1)) / MIX_MAX_VOLUME};
}

int AudioDevice::Bind(AudioChannel* channel) {
  // Listed even when it gets no mixer channel, so that silent clocks also hear pauses and the
  // closing of the device.
  _channels.push_back(channel);
  if (_backend != Backend::mixer) return -1;
  if (_freeMixerChannels.empty()) {
    // Doubles the pool: 8 becomes 16 and adds numbers 8 to 15. Reserving takes a count from
    // channel 0, so the new total is passed. If the mixer grants no more, the list stays empty and
    // the next check returns -1.
    int wanted = _allocatedMixerChannels * 2;
    int got = Mix_AllocateChannels(wanted);
    Mix_ReserveChannels(got);
    for (int i = got - 1; i >= _allocatedMixerChannels; --i) _freeMixerChannels.push_back(i);
    _allocatedMixerChannels = got;
  }
  if (_freeMixerChannels.empty()) {
    Log("audio: no mixer channel left; this channel stays silent");
    return -1;
  }
  // Lowest free number first, so channel numbers stay small and predictable.
  std::sort(_freeMixerChannels.begin(), _freeMixerChannels.end(), std::greater<>());
  int mixerChannel = _freeMixerChannels.back();
  _freeMixerChannels.pop_back();
  return mixerChannel;
}

void AudioDevice::Unbind(AudioChannel* channel, int mixerChannel) {
  std::erase(_channels, channel);
  if (_musicOwner == channel) _musicOwner = nullptr;
  if (mixerChannel >= 0) _freeMixerChannels.push_back(mixerChannel);
}

}  // namespace engine
