#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::string path, double length, Mix_Chunk* chunk,
                     Mix_Music* music)
    : _name(std::move(name)),
      _path(std::move(path)),
      _length(length),
      _chunk(chunk),
      _music(music) {}

// Freeing a chunk or a stream halts whatever still plays it, and is safe after the mixer
// closed.
AudioClip::~AudioClip() {
  Mix_FreeChunk(_chunk);
  if (_music != nullptr) Mix_FreeMusic(_music);
}

}  // namespace engine
