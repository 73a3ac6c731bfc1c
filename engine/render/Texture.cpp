/*
 * Ties the life of an SDL texture to one object: a move empties its source, so the handle is
 * destroyed once.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <utility>

namespace engine {

Texture::Texture(SDL_Texture* texture) : _texture(texture) {
  if (_texture != nullptr) SDL_QueryTexture(_texture, nullptr, nullptr, &_size.x, &_size.y);
}

Texture::~Texture() {
  if (_texture != nullptr) SDL_DestroyTexture(_texture);
}

Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)), _size(std::exchange(other._size, {})) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this test a self-move would destroy the texture and then keep its dangling handle.
  if (this != &other) {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
    _texture = std::exchange(other._texture, nullptr);
    _size = std::exchange(other._size, {});
  }
  return *this;
}

}  // namespace engine
