#pragma once
// The system clipboard's text: SDL's on the desktop and the phone; in the browser the page's
// (written through navigator.clipboard, read as the text last pasted into the page, since
// the page's own read cannot be awaited inside a frame). Main thread only.
#include <optional>
#include <string>

namespace engine {

// False when the text could not be put on the clipboard.
bool SetClipboardText(const std::string& text);
// Nothing when the clipboard holds no text or cannot be read.
std::optional<std::string> ClipboardText();

}  // namespace engine
