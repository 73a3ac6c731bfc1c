#pragma once
// Little-endian base-128 numbers (7 bits a byte, the high bit for "more"), with zigzag for
// signed ones: the packing of run codes and ghost tracks, where most numbers are small.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class VarintWriter {
 public:
  void Put(uint64_t v) {
    while (v >= 0x80) {
      _bytes.push_back(static_cast<char>((v & 0x7f) | 0x80));
      v >>= 7;
    }
    _bytes.push_back(static_cast<char>(v));
  }
  void PutSigned(int64_t v) {
    Put((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
  // Four bytes, low first: hashes, which are not small.
  void PutFixed32(uint32_t v) {
    for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  void PutBytes(std::string_view bytes) { _bytes.append(bytes); }
  const std::string& bytes() const { return _bytes; }
  std::string& bytes() { return _bytes; }

 private:
  std::string _bytes;
};

// Reads what VarintWriter wrote; every read fails (nothing) past the end or on a number of
// more than 64 bits, and the reader stays failed.
class VarintReader {
 public:
  explicit VarintReader(std::string_view bytes) : _bytes(bytes) {}

  std::optional<uint64_t> Get() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (_at >= _bytes.size()) return Fail();
      const auto byte = static_cast<unsigned char>(_bytes[_at++]);
      // The tenth byte may only carry the 64th bit.
      if (shift == 63 && byte > 1) return Fail();
      v |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return v;
    }
    return Fail();
  }
  std::optional<int64_t> GetSigned() {
    const std::optional<uint64_t> v = Get();
    if (!v) return std::nullopt;
    return static_cast<int64_t>((*v >> 1) ^ (~(*v & 1) + 1));
  }
  std::optional<uint32_t> GetFixed32() {
    if (_bytes.size() - _at < 4) {
      Fail();
      return std::nullopt;
    }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(_bytes[_at++])) << (8 * i);
    return v;
  }
  std::optional<std::string_view> GetBytes(size_t n) {
    if (_bytes.size() - _at < n) {
      Fail();
      return std::nullopt;
    }
    std::string_view part = _bytes.substr(_at, n);
    _at += n;
    return part;
  }
  bool AtEnd() const { return _at == _bytes.size(); }
  size_t left() const { return _bytes.size() - _at; }

 private:
  std::nullopt_t Fail() {
    _at = _bytes.size();
    return std::nullopt;
  }

  std::string_view _bytes;
  size_t _at = 0;
};

}  // namespace game
