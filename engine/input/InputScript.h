#pragma once
// The text of an --input script read into its events: lines "FRAME down X Y", "FRAME move X
// Y", "FRAME up" (screen pixels, origin bottom left) and "FRAME back" (the back key); '#'
// starts a comment. Checks that frames do not fall and that downs and ups come in turn, and
// refuses a script longer than kMaxBytes or with a line longer than kMaxLine. Only reads:
// Input plays the events.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScript {
 public:
  enum class Verb { down, move, up, back };
  struct Event {
    uint64_t frame = 0;  // the tick it applies on
    Verb verb = Verb::move;
    glm::vec2 point{0.0f};  // for down and move
  };

  static constexpr size_t kMaxBytes = size_t{16} << 20;
  static constexpr size_t kMaxLine = 256;

  // The events of the script file at `path`; nothing, with "FILE:LINE: reason" (or "FILE:
  // reason") in *error, when it cannot be read or is not a sound script.
  static std::optional<std::vector<Event>> Read(const std::string& path, std::string* error);
  // The same from the text of a script; `origin` names it in the error.
  static std::optional<std::vector<Event>> Parse(std::string_view text, std::string_view origin,
                                                 std::string* error);
};

}  // namespace engine
