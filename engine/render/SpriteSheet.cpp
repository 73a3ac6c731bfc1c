#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Line number (1-based) of a byte offset, for parse errors.
std::size_t LineOf(const std::string& text, std::size_t byte) {
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byte, text.size()));
  return 1 + static_cast<std::size_t>(std::count(text.begin(), end, '\n'));
}

bool ReadNumbers(const json& value, float* out, std::size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

// One optional field; a present but ill-typed one is reported and left at its default.
template <std::size_t N>
void ReadField(const json& object, const char* key, float (&out)[N], const std::string& file) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  float read[N];
  if (ReadNumbers(*it, read, N)) {
    std::copy(read, read + N, out);
  } else {
    Log("bad sprite field \"{}\" in {}: expected {} numbers", key, file, N);
  }
}

struct SheetData {
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  float pivot[2] = {0.5f, 0.5f};
  float rect[4] = {0, 0, 0, 0};
};

}  // namespace

SpriteSheet::SpriteSheet(std::shared_ptr<const SpriteImage> image, Sprite main,
                         std::vector<Sprite> frames)
    : _image(std::move(image)), _main(std::move(main)), _frames(std::move(frames)) {}

const Sprite* SpriteSheet::Frame(std::string_view name) const {
  for (const Sprite& frame : _frames) {
    if (frame.Name() == name) return &frame;
  }
  return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const std::string& path) {
  namespace fs = std::filesystem;
  std::string pictureFile;
  for (const char* extension : {".svg", ".png"}) {
    if (fs::is_regular_file(path + extension)) {
      pictureFile = path + extension;
      break;
    }
  }
  if (pictureFile.empty()) {
    Log("missing sprite: {} (no .svg or .png)", path);
    return nullptr;
  }
  std::shared_ptr<const SpriteImage> image = SpriteImage::Load(pictureFile);
  if (image == nullptr) return nullptr;

  const glm::vec2 size = image->Size();
  SheetData sheet;
  sheet.rect[2] = size.x;
  sheet.rect[3] = size.y;
  std::vector<Sprite> frames;

  const std::string jsonFile = path + ".json";
  std::ifstream in(jsonFile, std::ios::binary);
  if (in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    json doc;
    try {
      doc = json::parse(text);
    } catch (const json::parse_error& e) {
      Log("malformed sprite json: {} line {}: {}", jsonFile, LineOf(text, e.byte), e.what());
      doc = json::object();
    }
    if (!doc.is_object()) {
      Log("malformed sprite json: {} line 1: expected an object", jsonFile);
      doc = json::object();
    }
    if (const auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
      if (it->is_number() && it->get<float>() > 0.0f) {
        sheet.pixelsPerUnit = it->get<float>();
      } else {
        Log("bad sprite field \"pixelsPerUnit\" in {}: expected a positive number", jsonFile);
      }
    }
    ReadField(doc, "pivot", sheet.pivot, jsonFile);
    ReadField(doc, "rect", sheet.rect, jsonFile);
    if (const auto it = doc.find("frames"); it != doc.end()) {
      if (!it->is_array()) Log("bad sprite field \"frames\" in {}: expected an array", jsonFile);
      for (const json& entry : it->is_array() ? *it : json::array()) {
        const auto name = entry.find("name");
        if (!entry.is_object() || name == entry.end() || !name->is_string()) {
          Log("bad sprite frame in {}: expected {{\"name\":..., \"rect\":[x,y,w,h]}}", jsonFile);
          continue;
        }
        SheetData frame = sheet;
        ReadField(entry, "rect", frame.rect, jsonFile);
        ReadField(entry, "pivot", frame.pivot, jsonFile);
        frames.emplace_back(image, Rect{frame.rect[0], frame.rect[1], frame.rect[2], frame.rect[3]},
                            sheet.pixelsPerUnit, glm::vec2{frame.pivot[0], frame.pivot[1]},
                            name->get<std::string>());
      }
    }
  }
  Sprite main(image, Rect{sheet.rect[0], sheet.rect[1], sheet.rect[2], sheet.rect[3]},
              sheet.pixelsPerUnit, glm::vec2{sheet.pivot[0], sheet.pivot[1]},
              fs::path(path).filename().string());
  return std::make_shared<SpriteSheet>(image, std::move(main), std::move(frames));
}

}  // namespace engine
