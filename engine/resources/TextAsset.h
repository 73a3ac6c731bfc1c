#pragma once
// A text asset: the whole content of a .json or .txt file under the assets folder.
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

struct TextAsset {
  std::string path;  // resource path, for messages
  std::string text;

  static std::shared_ptr<TextAsset> Load(const Resources::Request& request, std::string* error);
};

}  // namespace engine
