#include "engine/platform/Clipboard.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page keeps the text last pasted into it: the clipboard's own read is a promise, which
// a frame cannot wait for. The listener goes in as the game's code loads.
EM_JS(void, vantorel_clip_listen, (), {
  if (globalThis["vantorelPasteListening"] || typeof document == "undefined") return;
  globalThis["vantorelPasteListening"] = true;
  globalThis["vantorelPasted"] = null;
  document.addEventListener(
      "paste", function(e) {
        const text = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
        if (text) globalThis["vantorelPasted"] = text;
      });
});

EM_JS(int, vantorel_clip_write, (const char* text), {
  const s = UTF8ToString(text);
  // What the game shares it can also read back, as a desktop's clipboard would give it.
  globalThis["vantorelPasted"] = s;
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(s).catch(function(e) { console.error("clipboard: " + e); });
  return 1;
});

EM_JS(int, vantorel_clip_length, (), {
  const s = globalThis["vantorelPasted"];
  return typeof s == "string" && s.length ? lengthBytesUTF8(s) : -1;
});

EM_JS(void, vantorel_clip_copy, (char* out, int size),
      { stringToUTF8(globalThis["vantorelPasted"], out, size); });

namespace {
const int kListening = (vantorel_clip_listen(), 0);
}

namespace engine {

bool SetClipboardText(const std::string& text) {
  (void)kListening;
  return vantorel_clip_write(text.c_str()) != 0;
}

std::optional<std::string> ClipboardText() {
  const int length = vantorel_clip_length();
  if (length <= 0) return std::nullopt;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  vantorel_clip_copy(text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace engine

#else
#include <SDL.h>

namespace engine {

bool SetClipboardText(const std::string& text) {
  // SDL's clipboard belongs to its video system: none is open in a headless run.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> ClipboardText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string copy(text);
  SDL_free(text);
  if (copy.empty()) return std::nullopt;
  return copy;
}

}  // namespace engine
#endif
