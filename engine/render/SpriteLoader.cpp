/*
 * Resolves a sprite request by splitting its path at the first separator, loading the sheet
 * through Resources and copying out the main sprite or the named frame.
 */
#include "engine/render/SpriteLoader.h"

#include <fmt/format.h>

#include "engine/render/SpriteSheet.h"

namespace engine {

std::shared_ptr<Sprite> SpriteLoader::Load(const Resources::Request& request, std::string* error) {
  const std::size_t separator = request.path.find(kFrameSeparator);
  // Without a separator, find gives npos and this takes the whole path; "ui/button/sheet#pressed"
  // gives "ui/button/sheet".
  const std::string sheetPath = request.path.substr(0, separator);
  std::string reason;
  auto sheet = Resources::TryLoad<SpriteSheet>(sheetPath, &reason);
  if (!sheet) {
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  // A sprite is a cheap value that shares the sheet's image.
  if (separator == std::string::npos) return std::make_shared<Sprite>(sheet->Main());
  const std::string frame = request.path.substr(separator + 1);
  if (const Sprite* sprite = sheet->Frame(frame)) return std::make_shared<Sprite>(*sprite);
  if (error != nullptr) *error = fmt::format("sprite \"{}\" has no frame \"{}\"", sheetPath, frame);
  return nullptr;
}

}  // namespace engine
