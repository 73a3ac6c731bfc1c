/*
 * Turns the text of an input script into a list of pointer and back-key events ordered by frame.
 * Read loads a file up to a size limit and hands its text to Parse, which goes line by line and
 * checks both the form of each line and its fit with the lines before it. The first bad line ends
 * the parse with no events, so a caller gets the whole script or none of it.
 */
#include "engine/input/InputScript.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr std::string_view kUsage =
    R"(expected "FRAME down X Y", "FRAME move X Y", "FRAME up" or "FRAME back")";

// The whole word must be a number, so "12px" fails. The isfinite test is needed because from_chars
// also accepts "inf" and "nan".
bool ParseNumber(const std::string& word, float* out) {
  auto [end, ec] = fast_float::from_chars(word.data(), word.data() + word.size(), *out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(*out);
}

// An unsigned from_chars takes no sign, so "-1" and "+1" fail, as does a frame too large for 64
// bits.
bool ParseFrame(const std::string& word, uint64_t* out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *out);
  return ec == std::errc() && end == word.data() + word.size();
}

// The verb of a line's second word, if it is one.
std::optional<InputScript::Verb> VerbOf(const std::string& word) {
  using Verb = InputScript::Verb;
  for (auto [name, verb] : {std::pair{"down", Verb::down}, std::pair{"move", Verb::move},
                            std::pair{"up", Verb::up}, std::pair{"back", Verb::back}})
    if (word == name) return verb;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<InputScript::Event>> InputScript::Read(const std::string& path,
                                                                 std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("{}: cannot open ({})", path, std::strerror(errno));
    return std::nullopt;
  }
  // Read one byte past the limit, so a file without an end (/dev/zero) stops there.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the stream's fail bit, so the byte count, not the stream
  // state, tells what was read.
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    if (error) *error = fmt::format("{}: longer than {} bytes", path, kMaxBytes);
    return std::nullopt;
  }
  return Parse(text, path, error);
}

std::optional<std::vector<InputScript::Event>> InputScript::Parse(std::string_view text,
                                                                  std::string_view origin,
                                                                  std::string* error) {
  std::vector<Event> events;
  bool down = false;
  uint64_t lastFrame = 0;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // Without a final newline, find gives npos and min clamps it to the end; start then passes the
    // size and the loop stops.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line(text.substr(start, end - start));
    start = end + 1;
    ++number;
    auto fail = [&](std::string_view reason) -> std::optional<std::vector<Event>> {
      if (error) *error = fmt::format("{}:{}: {}", origin, number, reason);
      return std::nullopt;
    };
    // Checked before the comment is cut off, so a long comment counts too.
    if (line.size() > kMaxLine) return fail(fmt::format("longer than {} characters", kMaxLine));
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream split(line);
    std::vector<std::string> words;
    // Splitting on whitespace also drops the '\r' of a CRLF line.
    for (std::string w; split >> w;) words.push_back(std::move(w));
    if (words.empty()) continue;

    Event e;
    const std::optional<Verb> verb = words.size() > 1 ? VerbOf(words[1]) : std::nullopt;
    const bool withPoint = verb == Verb::down || verb == Verb::move;
    // The order matters: a verb implies two words, and the size test guards words[2] and words[3].
    const bool ok = verb && ParseFrame(words[0], &e.frame) &&
                    (withPoint ? words.size() == 4 && ParseNumber(words[2], &e.point.x) &&
                                     ParseNumber(words[3], &e.point.y)
                               : words.size() == 2);
    if (!ok) return fail(kUsage);
    // Equal frames pass, so 5 then 5 is fine but 5 then 3 fails. Input::BeginFrame stops at the
    // first event still to come, so an earlier frame behind it would be late.
    if (e.frame < lastFrame)
      return fail(fmt::format("frame {} comes after frame {}", e.frame, lastFrame));
    e.verb = *verb;
    if (e.verb == Verb::down) {
      if (down) return fail("down while the pointer is already down");
      down = true;
    } else if (e.verb == Verb::up) {
      if (!down) return fail("up while the pointer is not down");
      down = false;
    }
    lastFrame = e.frame;
    events.push_back(e);
  }
  return events;
}

}  // namespace engine
