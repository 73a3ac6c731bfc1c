#pragma once
// A sprite: a rectangle of a picture, how many of its pixels make one world unit, and the
// pivot it is placed and turned by. A cheap value (it shares its image); an empty sprite draws
// nothing and measures (0, 0).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/SpriteImage.h"

namespace engine {

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  Sprite() = default;
  // `rect` is in the image's natural pixels, y up from the image's bottom-left corner; it is
  // clipped to the image. `pivot` is a fraction of the rect, (0, 0) its bottom-left corner.
  Sprite(std::shared_ptr<const SpriteImage> image, Rect rect,
         float pixelsPerUnit = kDefaultPixelsPerUnit, glm::vec2 pivot = {0.5f, 0.5f},
         std::string name = {});
  // The whole image.
  explicit Sprite(std::shared_ptr<const SpriteImage> image,
                  float pixelsPerUnit = kDefaultPixelsPerUnit, glm::vec2 pivot = {0.5f, 0.5f});

  bool Empty() const { return _image == nullptr; }
  const std::shared_ptr<const SpriteImage>& Image() const { return _image; }
  const Rect& PixelRect() const { return _rect; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  glm::vec2 Pivot() const { return _pivot; }
  const std::string& Name() const { return _name; }
  // Pixel rectangle width and height over pixels per unit; (0, 0) for an empty sprite.
  glm::vec2 WorldSize() const;
  // The 9-slice border in pixels of the rect: left, bottom, right, top (a UI image drawn
  // sliced keeps these edges unstretched). Zero for none.
  glm::vec4 Border() const { return _border; }
  // Negative values read as 0.
  void SetBorder(glm::vec4 border);

 private:
  std::shared_ptr<const SpriteImage> _image;
  Rect _rect;
  float _pixelsPerUnit = kDefaultPixelsPerUnit;
  glm::vec2 _pivot{0.5f, 0.5f};
  glm::vec4 _border{0.0f};
  std::string _name;
};

}  // namespace engine
