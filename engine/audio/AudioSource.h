#pragma once
// A scene component that plays sound: one AudioChannel with its clip, volume and loop flag,
// owned by the component and silenced with it. While the application is in the background
// it holds the whole audio device, so nothing plays behind the player's back. It is not a
// clip cache and knows nothing of which sounds the game plays.
#include <memory>

#include "engine/audio/AudioChannel.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return _channel.clip(); }
  // A different clip stops what is playing; the same clip leaves it alone.
  void clip(std::shared_ptr<AudioClip> value) { _channel.clip(std::move(value)); }
  float volume() const { return _channel.volume(); }
  // Clamped to 0..1; applies at once, also to a sound already playing.
  void volume(float value) { _channel.volume(value); }
  bool loop() const { return _channel.loop(); }
  // Takes effect at the next Play.
  void loop(bool on) { _channel.loop(on); }

  // Plays the clip from its start, cutting off what this source was playing.
  void Play() { _channel.Play(); }
  void Stop() { _channel.Stop(); }
  // True from Play until Stop, or until a non-looping clip has ended.
  bool isPlaying() const { return _channel.isPlaying(); }

  // Template fields: "clip" (resource path), "volume", "loop".
  static void Describe(TypeBuilder<AudioSource>& t);

  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  AudioChannel _channel;
};

}  // namespace engine
