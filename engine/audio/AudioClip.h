#pragma once
// A loaded sound clip: its resource name, the file it came from, its length, and (on the
// mixer backend) the decoded samples, or for a long piece of music the open stream it is
// decoded from while it plays. Owns the samples or the stream; is not a playback position — that
// lives on the AudioChannel that plays it. Clips are shared: a channel keeps its clip alive.
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
 public:
  // Takes ownership of chunk and music: at most one of them is set, neither for a clip
  // loaded for the silent backend.
  AudioClip(std::string name, std::string path, double length, Mix_Chunk* chunk,
            _Mix_Music* music = nullptr);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file's base name without folder or extension ("hook" for ".../audio/hook.ogg").
  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  // Seconds of one play-through.
  double length() const { return _length; }
  Mix_Chunk* chunk() const { return _chunk; }
  // The stream of a clip that plays as music (one at a time, decoded as it plays).
  _Mix_Music* music() const { return _music; }

 private:
  std::string _name;
  std::string _path;
  double _length;
  Mix_Chunk* _chunk;
  _Mix_Music* _music;
};

}  // namespace engine
