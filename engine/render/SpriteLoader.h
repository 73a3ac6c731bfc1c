#pragma once
// The Resources loader for Sprite: "stageRes/hook/normal" is the main sprite of that sprite
// sheet (see SpriteSheet for its files), "ui/button/sheet#pressed" its frame "pressed". The
// sprite is a copy that shares the cached sheet's image.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace engine {

class SpriteLoader {
 public:
  static constexpr char kFrameSeparator = '#';

  // Null with `error` set when the sheet does not load or has no such frame.
  static std::shared_ptr<Sprite> Load(const Resources::Request& request, std::string* error);
};

}  // namespace engine
