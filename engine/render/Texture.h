#pragma once
// A GPU texture of one render device: owns an SDL_Texture and knows its size in pixels.
// Move-only. It must be destroyed before the device whose renderer made it; the device's own
// caches see to that for every texture they hand out.
#include <glm/vec2.hpp>

struct SDL_Texture;

namespace engine {

class Texture {
 public:
  Texture() = default;
  // Takes ownership of `texture` (may be null: an empty texture).
  explicit Texture(SDL_Texture* texture);
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  bool Empty() const { return _texture == nullptr; }
  glm::ivec2 Size() const { return _size; }
  SDL_Texture* Native() const { return _texture; }

 private:
  SDL_Texture* _texture = nullptr;
  glm::ivec2 _size{0, 0};
};

}  // namespace engine
