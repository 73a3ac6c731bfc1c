#pragma once
// Loading sound clips from files. A free function, so the resource cache can call it by
// resource path; it keeps no cache of its own.
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

class AudioClip;

// Loads "<absoluteFileWithoutExt>.ogg", or ".wav" when there is no .ogg, decoded for the
// current device; for the silent backend (or no device) only its length is read. A missing
// or unreadable file gives null and one log line naming the path.
std::shared_ptr<AudioClip> LoadClip(const std::string& absoluteFileWithoutExt);

// The resource loader ("audio/hook"): as LoadClip, except that a clip with no file at all is
// handed back as `error` without a log line, so the caller decides whether it is worth one.
std::shared_ptr<AudioClip> LoadClipResource(const Resources::Request& request, std::string* error);

}  // namespace engine
