#pragma once
// A loaded sound clip: its resource name, the file it came from, its length, and (on the
// mixer backend) the decoded samples. Owns the samples; is not a playback position — that
// lives on the AudioChannel that plays it. Clips are shared: a channel keeps its clip alive.
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // Takes ownership of chunk, which is null for a clip loaded for the silent backend.
  AudioClip(std::string name, std::string path, double length, Mix_Chunk* chunk);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file's base name without folder or extension ("hook" for ".../audio/hook.ogg").
  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  // Seconds of one play-through.
  double length() const { return _length; }
  Mix_Chunk* chunk() const { return _chunk; }

 private:
  std::string _name;
  std::string _path;
  double _length;
  Mix_Chunk* _chunk;
};

}  // namespace engine
