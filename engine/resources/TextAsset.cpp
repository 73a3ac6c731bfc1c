#include "engine/resources/TextAsset.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::Load(const Resources::Request& r, std::string* error) {
  for (const char* ext : {".json", ".txt"}) {
    auto asset = std::make_shared<TextAsset>();
    asset->path = r.path;
    if (ReadFile(std::filesystem::path(r.file.string() + ext), asset->text)) return asset;
  }
  if (error) *error = "text asset not found: \"" + r.path + "\"";
  return nullptr;
}

}  // namespace engine
