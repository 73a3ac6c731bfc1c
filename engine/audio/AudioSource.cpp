#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Setter<std::shared_ptr<AudioClip>>("clip", &AudioSource::clip)
      .Setter<float>("volume", &AudioSource::volume)
      .Setter<bool>("loop", &AudioSource::loop);
}

// A switched-off source is silent, as one that was never there.
void AudioSource::OnDisable() { Stop(); }

// Every active source hears the pause; the device holds or releases all channels once, so
// the later calls find nothing to do.
void AudioSource::OnApplicationPause(bool paused) {
  AudioDevice* device = AudioDevice::Current();
  if (device == nullptr) return;
  if (paused) {
    device->PauseAll();
  } else {
    device->ResumeAll();
  }
}

}  // namespace engine
