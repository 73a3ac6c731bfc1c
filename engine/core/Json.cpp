/*
 * Turns JSON text into a document and reads bounded numbers from it, reporting bad input as text
 * or a log line instead of letting it through. Text is scanned for nesting before the parser
 * builds anything, and a parse failure comes back as a message with its line. While a record is
 * read, scope objects keep the origin and member path in per-thread state, which the refusal
 * messages take their position from.
 */
#include "engine/core/Json.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

int LineOf(std::string_view text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Deepest nesting outside strings; stops at the first byte past the limit.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped byte, so the quote in \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{') {
      // With a limit of 64, the 65th open bracket is the one whose index is returned.
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}')
      --depth;
  }
  return std::string_view::npos;
}

// nlohmann's own document builder, but every error (a syntax error or a number beyond a
// double's range alike) is kept with its position instead of thrown.
class DocumentReader : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  // The false turns off the base's throwing; parse_error below hides the base's handler and
  // records the error instead.
  explicit DocumentReader(Json& root) : json_sax_dom_parser(root, false) {}

  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
    _failed = true;
    _position = position;
    _what = e.what();
    // False stops the parse, so the first error is the one kept.
    return false;
  }

  bool failed() const { return _failed; }
  size_t position() const { return _position; }
  const std::string& what() const { return _what; }

 private:
  bool _failed = false;
  size_t _position = 0;
  std::string _what;
};

struct ReadState {
  std::string origin = "JSON";
  std::string member;  // "/stages/2/starTime"
};
thread_local ReadState gRead;

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view origin, std::string* error) {
  if (size_t at = TooDeepAt(text); at != std::string_view::npos) {
    if (error)
      *error = fmt::format("{}:{}: nesting deeper than {} levels", origin, LineOf(text, at),
                           kMaxJsonDepth);
    return std::nullopt;
  }
  Json root;
  DocumentReader reader(root);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &reader);
  } catch (const std::exception& e) {  // nothing known throws here; a reader is total anyway
    if (error) *error = fmt::format("{}: {}", origin, e.what());
    return std::nullopt;
  }
  if (!ok || reader.failed()) {
    if (error) {
      size_t at = reader.position() ? reader.position() - 1 : 0;
      *error = fmt::format("{}:{}: {}", origin, LineOf(text, at), reader.what());
    }
    return std::nullopt;
  }
  return root;
}

bool ReadFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!(std::abs(v) <= kMaxAssetNumber)) return false;  // NaN fails too
  out = static_cast<float>(v);
  return true;
}

bool ReadExtent(const Json& j, float& out) {
  float v = 0;
  // Compared after narrowing to float, so 0.001 in the text equals kMinExtent and passes; zero is
  // refused.
  if (!ReadFloat(j, v) || std::abs(v) < kMinExtent || std::abs(v) > kMaxExtent) return false;
  out = v;
  return true;
}

std::string ShownJson(const Json& value) {
  constexpr size_t kShown = 40;
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

std::string ShownText(std::string_view text, size_t shown) {
  std::string out;
  for (const char c : text.substr(0, shown)) {
    // Unsigned, so UTF-8 bytes from 0x80 up are not taken for negative control values; a newline
    // becomes \x0a.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    else
      out += c;
  }
  if (text.size() > shown) out += fmt::format("... ({} characters)", text.size());
  return out;
}

namespace json_detail {

// The length before the append is what the destructor cuts back to: "/stages" grows to "/stages/2"
// and shrinks again. Scopes must therefore end in reverse order.
MemberScope::MemberScope(std::string_view name) : _size(gRead.member.size()) {
  gRead.member += '/';
  gRead.member += name;
}

MemberScope::MemberScope(size_t index) : _size(gRead.member.size()) {
  gRead.member += fmt::format("/{}", index);
}

MemberScope::~MemberScope() { gRead.member.resize(_size); }

OriginScope::OriginScope(std::string_view origin) : _before(std::move(gRead.origin)) {
  gRead.origin = origin;
  gRead.member.clear();
}

OriginScope::~OriginScope() {
  gRead.origin = std::move(_before);
  gRead.member.clear();
}

// Only logs; putting the default in place is left to the caller, as ReadMember does.
void Refuse(const Json& value, std::string_view expected) {
  Log("{}: {}: {} refused (expected {}); using the default", gRead.origin,
      gRead.member.empty() ? "/" : gRead.member, ShownJson(value), expected);
}

// The path goes into the exception text here because unwinding the scopes strips it; FromJsonText
// adds the origin when it catches.
void RequireObject(const Json& j) {
  if (!j.is_object())
    throw std::invalid_argument(
        fmt::format("{}: expected an object", gRead.member.empty() ? "/" : gRead.member));
}

}  // namespace json_detail
}  // namespace engine
