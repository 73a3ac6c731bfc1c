#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::string path, double length, Mix_Chunk* chunk)
    : _name(std::move(name)), _path(std::move(path)), _length(length), _chunk(chunk) {}

// Freeing a chunk halts any channel still playing it, and is safe after the mixer closed.
AudioClip::~AudioClip() { Mix_FreeChunk(_chunk); }

}  // namespace engine
