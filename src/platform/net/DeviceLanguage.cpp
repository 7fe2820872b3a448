#include "platform/net/DeviceLanguage.h"

#include <SDL.h>

#include <cctype>

namespace um {

std::string languageCode(std::string_view tag) {
  if (tag.size() < 2) return {};
  auto a = static_cast<unsigned char>(tag[0]);
  auto b = static_cast<unsigned char>(tag[1]);
  if (!std::isalpha(a) || !std::isalpha(b)) return {};
  // "pt", "pt-BR", "pt_BR.UTF-8": a third letter would make it a three-letter code, not ours.
  if (tag.size() > 2 && std::isalpha(static_cast<unsigned char>(tag[2]))) return {};
  return {static_cast<char>(std::tolower(a)), static_cast<char>(std::tolower(b))};
}

std::string deviceLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string code;
  for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = languageCode(l->language);
  SDL_free(locales);
  return code;
}

}  // namespace um
