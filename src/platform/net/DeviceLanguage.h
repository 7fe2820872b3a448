#pragma once
// The language the player's device prefers, as a lower-case two-letter code ("pt", "ru").
#include <string>
#include <string_view>

namespace um {

// The first preferred language the system reports, or "" when it reports none.
std::string deviceLanguage();

// The two-letter code of a language tag or locale name, in lower case: "pt-BR", "PT", "pt_BR.UTF-8"
// all give "pt". Anything that does not start with two letters gives "".
std::string languageCode(std::string_view tag);

// A language chosen on the command line (--lang TAG) instead of the device's. The app publishes one
// with Engine::provide<LanguageOverride>() before the first scene starts.
struct LanguageOverride {
  std::string tag;
};

}  // namespace um
