/*
 * Copies SDL's preferred-locale array, which ends at an entry with a null language, into strings,
 * then frees the array in one call.
 */
#include "engine/platform/Locale.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> Locale::Preferred() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (const SDL_Locale* l = list; l->language; ++l) {
    std::string code = l->language;
    if (l->country) code += std::string("_") + l->country;
    out.push_back(std::move(code));
  }
  SDL_free(list);
  return out;
}

}  // namespace engine
