/*
 * Turns a path without extension into an AudioClip, taking the .ogg file before the .wav. With the
 * mixer open, a long Ogg file becomes a stream and anything else is decoded whole; otherwise only
 * the length is measured, which is what a silent channel needs to time the clip. The backend is
 * looked up at load time, so a clip loaded while silent carries neither samples nor a stream.
 * Failures are logged or reported to the caller and give null.
 */
#include "engine/audio/ClipLoader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Goes from the last byte down, so the highest one is shifted furthest: 44 AC 00 00 (hex) reads as
// 0xAC44, 44100.
uint64_t ReadLittleEndian(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Bytes to frames to seconds: 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last
// 1 s. A zero frame size or rate gives 0 instead of a division by zero.
double SecondsOf(uint32_t bytes, int frequency, Uint16 format, int channels) {
  int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return frameBytes > 0 && frequency > 0 ? static_cast<double>(bytes) / frameBytes / frequency
                                         : 0.0;
}

// Length of an Ogg Vorbis file without decoding it: the sample rate from the identification
// header, the sample count from the granule position of the stream's last page.
std::optional<double> OggLength(const std::string& path, std::string& why) {
  // Opened at the end so that tellg gives the size. A file that cannot be opened leaves the buffer
  // empty and fails the size check below.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<unsigned char> data(in ? static_cast<size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  constexpr size_t pageHeader = 27;
  if (data.size() < pageHeader || std::memcmp(data.data(), "OggS", 4) != 0) {
    why = "not an Ogg file";
    return std::nullopt;
  }
  // Byte 26 counts the entries of the segment table, one byte each, and the packet data follows
  // it: with one entry the body starts at 28.
  size_t segments = data[26];
  size_t body = pageHeader + segments;
  // Packet type 1, "vorbis", version (4 bytes), channels (1), sample rate (4).
  if (data.size() < body + 16 || data[body] != 1 || std::memcmp(&data[body + 1], "vorbis", 6)) {
    why = "not a Vorbis stream";
    return std::nullopt;
  }
  uint64_t serial = ReadLittleEndian(&data[14], 4);
  uint64_t channels = data[body + 11];
  uint64_t rate = ReadLittleEndian(&data[body + 12], 4);
  if (channels == 0 || rate == 0) {
    why = "bad Vorbis header";
    return std::nullopt;
  }
  // Searches backwards, so the first match is the last page. Starting a whole header before the
  // end keeps every read below inside the buffer.
  for (size_t at = data.size() - pageHeader; at > 0; --at) {
    if (std::memcmp(&data[at], "OggS", 4) != 0 || data[at + 4] != 0) continue;
    // A page of another logical stream in the same file would give a position unrelated to this
    // sample rate.
    if (ReadLittleEndian(&data[at + 14], 4) != serial) continue;
    uint64_t granule = ReadLittleEndian(&data[at + 6], 8);
    if (granule == UINT64_MAX) continue;  // a page on which no packet ends
    // The granule position counts samples per channel, so channels do not enter: 441000 at 44100
    // Hz is 10 s.
    return static_cast<double>(granule) / static_cast<double>(rate);
  }
  why = "no audio pages";
  return std::nullopt;
}

std::optional<double> WavLength(const std::string& path, std::string& why) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &buffer, &length) == nullptr) {
    why = SDL_GetError();
    return std::nullopt;
  }
  // Only the byte count and the format are needed, so the samples are released at once.
  SDL_FreeWAV(buffer);
  return SecondsOf(length, format.freq, format.format, format.channels);
}

// A clip longer than this (music) is decoded as it plays rather than whole at load: seconds
// of music take megabytes of samples and hundreds of millions of instructions to decode.
constexpr double kStreamSeconds = 8.0;

std::shared_ptr<AudioClip> LoadForMixer(const std::string& name, const std::string& path,
                                        bool ogg) {
  std::string why;
  // A WAV file gets no length here and is never streamed. An Ogg file whose length cannot be read
  // also falls through to the whole decode, which has the final word on whether it is readable.
  if (const std::optional<double> length = ogg ? OggLength(path, why) : std::nullopt;
      length && *length > kStreamSeconds) {
    if (Mix_Music* music = Mix_LoadMUS(path.c_str()))
      return std::make_shared<AudioClip>(name, path, *length, nullptr, music);
    Log("audio clip unreadable: {}: {}", path, Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    Log("audio clip unreadable: {}: {}", path, Mix_GetError());
    return nullptr;
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  // Mix_LoadWAV converts the samples to the mixer's output format, so the length must be worked
  // out from that format and not from the file's.
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::make_shared<AudioClip>(name, path,
                                     SecondsOf(chunk->alen, frequency, format, channels), chunk);
}

std::shared_ptr<AudioClip> LoadForSilence(const std::string& name, const std::string& path,
                                          bool ogg) {
  std::string why;
  std::optional<double> length = ogg ? OggLength(path, why) : WavLength(path, why);
  if (!length) {
    Log("audio clip unreadable: {}: {}", path, why);
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, path, *length, nullptr);
}

}  // namespace

std::shared_ptr<AudioClip> LoadClip(const std::string& absoluteFileWithoutExt) {
  std::string name = std::filesystem::path(absoluteFileWithoutExt).filename().string();
  std::string path = absoluteFileWithoutExt + ".ogg";
  bool ogg = true;
  std::error_code error;
  // The overload with an error code makes a failed lookup count as no file rather than throw.
  if (!std::filesystem::is_regular_file(path, error)) {
    path = absoluteFileWithoutExt + ".wav";
    ogg = false;
    if (!std::filesystem::is_regular_file(path, error)) {
      Log("audio clip missing: {}.ogg (or .wav)", absoluteFileWithoutExt);
      return nullptr;
    }
  }
  AudioDevice* device = AudioDevice::Current();
  if (device != nullptr && !device->silent()) return LoadForMixer(name, path, ogg);
  return LoadForSilence(name, path, ogg);
}

std::shared_ptr<AudioClip> LoadClipResource(const Resources::Request& request, std::string* error) {
  std::error_code ignored;
  std::string file = request.file.string();
  // Tested ahead of LoadClip so that a missing file reaches the caller through error, under the
  // path it asked for; error may be null.
  if (!std::filesystem::is_regular_file(file + ".ogg", ignored) &&
      !std::filesystem::is_regular_file(file + ".wav", ignored)) {
    if (error) *error = "audio clip missing: \"" + request.path + "\" (.ogg or .wav)";
    return nullptr;
  }
  return LoadClip(file);
}

}  // namespace engine
