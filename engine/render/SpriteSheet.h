#pragma once
// A loaded sprite asset: one picture with its main sprite and its named frames. The resource
// cache calls Load with an absolute path without extension; this is the only place that knows
// the files behind a sprite:
//   <path>.svg (preferred) or <path>.png  — the picture
//   <path>.json (optional)                — {"pixelsPerUnit":100, "pivot":[0.5,0.5],
//       "rect":[x,y,w,h], "frames":[{"name":"a", "rect":[x,y,w,h], "pivot":[px,py]}, ...]}
// Rects are in the picture's natural pixels, y up from its bottom-left corner; pivots are
// fractions of the rect. Frames take the sheet's pixels per unit and, unless they give their
// own, its pivot.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteSheet {
 public:
  // Null, with a log line naming the path, when there is no readable picture. A malformed
  // .json is reported with its path and line, and the picture is used whole with defaults.
  static std::shared_ptr<SpriteSheet> Load(const std::string& pathWithoutExtension);

  SpriteSheet(std::shared_ptr<const SpriteImage> image, Sprite main, std::vector<Sprite> frames);

  const std::shared_ptr<const SpriteImage>& Image() const { return _image; }
  const Sprite& Main() const { return _main; }
  const std::vector<Sprite>& Frames() const { return _frames; }
  // The frame of this name; null when there is none.
  const Sprite* Frame(std::string_view name) const;

 private:
  std::shared_ptr<const SpriteImage> _image;
  Sprite _main;
  std::vector<Sprite> _frames;
};

}  // namespace engine
