#include "engine/resources/TextAsset.h"

#include <cerrno>
#include <cstring>

namespace engine {

std::shared_ptr<TextAsset> TextAsset::Load(const Resources::Request& r, std::string* error) {
  std::string reason;
  for (const char* ext : {".json", ".txt"}) {
    auto asset = std::make_shared<TextAsset>();
    asset->path = r.path;
    std::string why;
    if (ReadFile(std::filesystem::path(r.file.string() + ext), asset->text, &why)) return asset;
    // A file that is there but cannot be read says why; a missing one only that it is missing.
    if (reason.empty() || why != std::strerror(ENOENT)) reason = why;
  }
  if (error) *error = ReadFailure("text asset", r.path, reason);
  return nullptr;
}

}  // namespace engine
