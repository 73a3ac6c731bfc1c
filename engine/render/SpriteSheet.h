#pragma once
// A loaded sprite asset: one picture with its main sprite and its named frames. Load is the
// sprite loader for Resources (Resources::RegisterLoader<SpriteSheet>(&SpriteSheet::Load));
// it is the only place that knows the files behind a sprite:
//   <path>.svg (preferred) or <path>.png  — the picture
//   <path>.json (optional)                — {"pixelsPerUnit":100, "pivot":[0.5,0.5],
//       "rect":[x,y,w,h], "border":[l,b,r,t],
//       "frames":[{"name":"a", "rect":[x,y,w,h], "pivot":[px,py], "border":[l,b,r,t]}, ...]}
// Rects are in the picture's natural pixels, y up from its bottom-left corner; pivots are
// fractions of the rect, (0, 0) its bottom-left corner; a border is the 9-slice edges in
// pixels of the rect. Every key is optional: the rect defaults to the whole picture, the
// pivot to the centre, the border to none. Frames take the sheet's pixels per unit and,
// unless they give their own, its pivot and border.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace engine {

class SpriteSheet {
 public:
  // `request.file` is the absolute path without extension, `request.path` names it in
  // messages. Null with `error` set when there is no readable picture, or when the .json is
  // malformed (with its line) or has a field of the wrong kind.
  static std::shared_ptr<SpriteSheet> Load(const Resources::Request& request, std::string* error);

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
