/*
 * Turns a picture and an optional JSON description beside it into one main sprite and a list of
 * named frames, all sharing a single image. Load finds and loads the picture first, because the
 * default rect is its full size, then lets the JSON overwrite the defaults. Sheet-level values are
 * read before the frames, since each frame starts as a copy of them. A failure at any step returns
 * null, so no half-built sheet gets out.
 */
#include "engine/render/SpriteSheet.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>

#include "engine/core/Json.h"

namespace engine {

namespace {

// Reads `count` numbers of an optional key into `out`; false (with `error`) when the key is
// there but is not such an array.
bool ReadNumbers(const Json& object, const char* key, float* out, std::size_t count,
                 const std::string& origin, std::string* error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  // Values gather here first, so a bad array leaves the defaults in `out` untouched. The `count <=
  // 4` test below keeps the loop inside this buffer.
  float v[4] = {0, 0, 0, 0};
  bool fits = it->is_array() && it->size() == count && count <= 4;
  for (std::size_t i = 0; fits && i < count; ++i) fits = ReadFloat((*it)[i], v[i]);
  if (!fits) {
    if (error != nullptr)
      *error = fmt::format("{}: \"{}\" must be {} numbers from {} to {}", origin, key, count,
                           -kMaxAssetNumber, kMaxAssetNumber);
    return false;
  }
  std::copy(v, v + count, out);
  return true;
}

// The per-sprite settings, filled with defaults that Read replaces only for keys that are present.
// Copying a filled one is how a frame inherits from its sheet.
struct SpriteFields {
  float pivot[2] = {0.5f, 0.5f};
  float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  bool Read(const Json& object, const std::string& origin, std::string* error) {
    return ReadNumbers(object, "pivot", pivot, 2, origin, error) &&
           ReadNumbers(object, "rect", rect, 4, origin, error) &&
           ReadNumbers(object, "border", border, 4, origin, error);
  }
  Sprite Make(const std::shared_ptr<const SpriteImage>& image, float pixelsPerUnit,
              std::string name) const {
    Sprite sprite(image, Rect{rect[0], rect[1], rect[2], rect[3]}, pixelsPerUnit,
                  glm::vec2{pivot[0], pivot[1]}, std::move(name));
    sprite.SetBorder({border[0], border[1], border[2], border[3]});
    return sprite;
  }
};

}  // namespace

SpriteSheet::SpriteSheet(std::shared_ptr<const SpriteImage> image, Sprite main,
                         std::vector<Sprite> frames)
    : _image(std::move(image)), _main(std::move(main)), _frames(std::move(frames)) {}

// A linear search: with duplicate names the first frame wins. The pointer refers into this sheet
// and is valid only while the sheet lives.
const Sprite* SpriteSheet::Frame(std::string_view name) const {
  for (const Sprite& frame : _frames) {
    if (frame.Name() == name) return &frame;
  }
  return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const Resources::Request& request,
                                               std::string* error) {
  namespace fs = std::filesystem;
  const std::string base = request.file.string();
  std::string picture;
  for (const char* extension : {".svg", ".png"}) {
    // The error_code overload doesn't throw; a path that can't be examined counts as absent and
    // the next extension is tried.
    std::error_code ignored;
    if (fs::is_regular_file(base + extension, ignored)) {
      picture = base + extension;
      break;
    }
  }
  if (picture.empty()) {
    if (error != nullptr)
      *error = fmt::format("sprite not found: \"{}\" (no .svg or .png)", ShownText(request.path));
    return nullptr;
  }
  std::shared_ptr<const SpriteImage> image = SpriteImage::Load(picture, request.path, error);
  if (image == nullptr) return nullptr;

  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  SpriteFields sheet;
  sheet.rect[2] = static_cast<float>(image->Size().x);
  sheet.rect[3] = static_cast<float>(image->Size().y);
  std::vector<Sprite> frames;

  std::string text;
  // When this read fails the defaults stand: the whole picture, centred pivot, no border, no
  // frames.
  if (ReadFile(base + ".json", text)) {
    const std::string origin = request.path + ".json";
    const auto fail = [&](std::string message) {
      if (error != nullptr) *error = fmt::format("{}: {}", origin, message);
      return nullptr;
    };
    const std::optional<Json> doc = ParseJson(text, origin, error);
    if (!doc) return nullptr;
    if (!doc->is_object()) return fail("must be an object");
    if (const auto it = doc->find("pixelsPerUnit"); it != doc->end()) {
      if (!ReadExtent(*it, pixelsPerUnit) || pixelsPerUnit < 0.0f) {
        return fail(fmt::format("\"pixelsPerUnit\" must be a positive number from {} to {}",
                                kMinExtent, kMaxExtent));
      }
    }
    // Must precede the frames loop, which copies `sheet`; the order of keys in the JSON doesn't
    // matter.
    if (!sheet.Read(*doc, origin, error)) return nullptr;
    if (const auto it = doc->find("frames"); it != doc->end()) {
      if (!it->is_array()) return fail("\"frames\" must be an array");
      for (const Json& entry : *it) {
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (!entry.is_object() || name == entry.end() || !name->is_string()) {
          return fail("each of \"frames\" must be an object with a \"name\" string");
        }
        // With a sheet pivot of [0.5, 0], a frame giving only "name" and "rect" keeps that pivot
        // and the sheet's border. One without "rect" takes the sheet's rect, not necessarily the
        // whole picture.
        SpriteFields frame = sheet;
        if (!frame.Read(entry, origin, error)) return nullptr;
        frames.push_back(frame.Make(image, pixelsPerUnit, name->get<std::string>()));
      }
    }
  }
  // Named by the last path component, so "stageRes/hook/normal" yields "normal".
  Sprite main = sheet.Make(image, pixelsPerUnit, request.file.filename().string());
  return std::make_shared<SpriteSheet>(image, std::move(main), std::move(frames));
}

}  // namespace engine
